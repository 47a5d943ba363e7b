#pragma once

#include "services/platformserver/ZRLevelOneMenuListInfo.h"
#include "services/platformserver/ZRQueriesCarInfo.h"

#include <QList>
#include <functional>

// The first steps of every flow that opens the violation queries: the level-one menus are asked
// for, the first menu named "交通" becomes wzItemID of the application state, and the user's
// registered cars of that menu are asked for with the user's mobile ("unknown" without one).
// The completion gets the menu and the cars (possibly none); no such menu, or a failure of either
// request, ends the flow without a call.
class ZRViolationCarsQuery {
public:
    using Completion =
        std::function<void(const ZRLevelOneMenuListInfo& trafficMenu, const QList<ZRQueriesCarInfo>& cars)>;

    static inline const QString TrafficMenuName = QStringLiteral("交通");

    static void requestTrafficMenuAndCars(Completion completion);
};
