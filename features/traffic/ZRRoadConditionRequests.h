#pragma once

#include "services/platformserver/ZRNearbyRoadConditionInterfaceParams.h"
#include "services/platformserver/ZRUserCollectionInterfaceParams.h"

#include <QString>
#include <memory>

// The request parameters the road pages fill alike: the current user's id as text (none without
// a user record), and the position the home page and the road pages agree on (the device fix in
// the map kit's datum, "%f"; 0.000000 without a fix).
class ZRRoadConditionRequests {
public:
    static QString userId();
    static std::pair<QString, QString> latitudeAndLongitude();

    // The nearby roads within distance kilometres, with an empty count; default_minutes when given.
    static std::shared_ptr<ZRNearbyRoadConditionInterfaceParams> nearbyParams(const QString& distance,
                                                                              const QString& defaultMinutes = {});
    static std::shared_ptr<ZRUserCollectionInterfaceParams> collectedParams();

    // Loads the shared nearby store around the agreed position, answers ignored (the pages follow
    // the store). Without a position fix nothing is asked and false comes back: a load at 0/0
    // would empty the store that the home page and the road pages show.
    static bool loadNearbyStore(const QString& distance, const QString& defaultMinutes = {});
};
