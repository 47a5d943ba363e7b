/*
 * Supplies the praised item's id as the signing text; type takes no part.
 */
#include "services/platformserver/ZRRoadConditionPraiseInterfaceParams.h"

#include "services/platformserver/ZRSignBusinessString.h"

QString ZRRoadConditionPraiseInterfaceParams::businessStringForInterfaceSign() const
{
    return ZRSignBusinessString::text(id);
}
