/*
 * Chains two callback requests: the cars are asked for inside the success callback of the menu
 * request, because their item_id comes from the menu found there. The completion is copied into
 * both callbacks, so it outlives this call. The menu id also stays behind in the shared ZRAppData.
 */
#include "services/platformserver/ZRViolationCarsQuery.h"

#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraAPeriodNetworkEngine.h"

#include <algorithm>

void ZRViolationCarsQuery::requestTrafficMenuAndCars(Completion completion)
{
    auto menuParams = std::make_shared<ZRCivraFirstLevelMainMenuInterfaceParams>();
    menuParams->switchSystemType = QStringLiteral("1");
    menuParams->menuVer = QStringLiteral("0");
    ZRCivraAPeriodNetworkEngine::shareInstance().civraFirstLevelMainMenuWithParams(
        menuParams,
        [completion](const GWInterfaceReturnResult& result) {
            // A result holding no such list yields an empty one, so the search below finds nothing
            // and the flow stops.
            const auto menus = result.returnObject.value<QList<ZRLevelOneMenuListInfo>>();
            const auto traffic = std::find_if(menus.cbegin(), menus.cend(), [](const ZRLevelOneMenuListInfo& menu) {
                return menu.menuName == TrafficMenuName;
            });
            if (traffic == menus.cend())
                return;
            // Copied because menus is local to this callback, while the inner callback needs the
            // menu later.
            const ZRLevelOneMenuListInfo menu = *traffic;
            ZRAppData& data = ZRAppData::shareInstance();
            // Set before the cars are requested, so it keeps the new id even when that request
            // fails.
            data.wzItemID = menu.menuId;
            auto carParams = std::make_shared<ZRWZCarInterfaceParams>();
            carParams->item_id = menu.menuId;
            const QString mobile = data.userInfo ? data.userInfo->mobile : QString();
            carParams->mobile = mobile.isEmpty() ? QStringLiteral("unknown") : mobile;
            ZRCivraAPeriodNetworkEngine::shareInstance().wzCarInterfaceParamsWithParams(
                carParams,
                [completion, menu](const GWInterfaceReturnResult& cars) {
                    // Calling an empty std::function would throw, so a caller may pass none and
                    // still get wzItemID set.
                    if (completion)
                        completion(menu, cars.returnObject.value<QList<ZRQueriesCarInfo>>());
                },
                [](const platform::Error&) {});
        },
        [](const platform::Error&) {});
}
