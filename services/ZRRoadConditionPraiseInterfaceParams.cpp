/*
 * Signs with the text form of the id field alone.
 */
#include "services/ZRRoadConditionPraiseInterfaceParams.h"

#include "services/ZRSignBusinessString.h"

QString ZRRoadConditionPraiseInterfaceParams::businessStringForInterfaceSign() const
{
    return ZRSignBusinessString::text(id);
}
