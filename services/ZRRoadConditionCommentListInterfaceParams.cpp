/*
 * Signs with the text form of the type field alone.
 */
#include "services/ZRRoadConditionCommentListInterfaceParams.h"

#include "services/ZRSignBusinessString.h"

QString ZRRoadConditionCommentListInterfaceParams::businessStringForInterfaceSign() const
{
    return ZRSignBusinessString::text(type);
}
