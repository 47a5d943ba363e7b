/*
 * Supplies the comment-list request's signing text from type alone.
 */
#include "services/platformserver/ZRRoadConditionCommentListInterfaceParams.h"

#include "services/platformserver/ZRSignBusinessString.h"

QString ZRRoadConditionCommentListInterfaceParams::businessStringForInterfaceSign() const
{
    // An unset type gives a null text here, not "(null)", which only join() writes.
    return ZRSignBusinessString::text(type);
}
