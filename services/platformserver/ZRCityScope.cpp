/*
 * Copies the chosen city's code and name when a request is made and compares both with the chosen
 * city later.
 */
#include "services/platformserver/ZRCityScope.h"

#include "services/platformserver/ZRAppData.h"

ZRCityScope ZRCityScope::current()
{
    const ZRCityInfo& city = ZRAppData::shareInstance().currentCityInfo;
    return ZRCityScope(city.cityCode, city.cityName);
}

bool ZRCityScope::isCurrent() const
{
    const ZRCityInfo& city = ZRAppData::shareInstance().currentCityInfo;
    return city.cityCode == m_code && city.cityName == m_name;
}
