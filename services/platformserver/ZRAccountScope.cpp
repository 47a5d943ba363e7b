/*
 * Takes ZRAppData's count of logins and logouts as a snapshot and later compares it for equality.
 */
#include "services/platformserver/ZRAccountScope.h"

#include "services/platformserver/ZRAppData.h"

ZRAccountScope ZRAccountScope::current()
{
    return ZRAccountScope(ZRAppData::shareInstance().accountChanges());
}

bool ZRAccountScope::isCurrent() const
{
    return ZRAppData::shareInstance().accountChanges() == m_changes;
}
