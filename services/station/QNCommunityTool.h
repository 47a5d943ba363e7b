#pragma once

#include "platform/Error.h"
#include "services/platformserver/ZRAccountScope.h"
#include "services/station/QNColumn.h"
#include "services/station/QNCommunity.h"
#include "services/station/QNCommunityParameters.h"

#include <QList>
#include <functional>
#include <optional>

// The station requests of the community reports. The lists are none when an accepted answer lacks
// them; elements that are not JSON objects are skipped. A refused answer ("ret" not 0) goes to
// the failure block with its "desp".
class QNCommunityTool {
public:
    using Failure = std::function<void(const platform::Error& error)>;
    using CommunityList = std::function<void(const std::optional<QList<QNCommunity>>&)>;

    // "community/column_list": "data"."columns".
    static void columnsSuccess(std::function<void(const std::optional<QList<QNColumn>>&)> success, Failure failure);
    // "community/list": "data"."news".
    static void communitysWithParameters(const QNCommunityParameters& parameters, CommunityList success,
                                         Failure failure);
    // "community/detail": the report made from "data".
    static void communityDetailWithParameters(const QNCommunityParameters& parameters,
                                              std::function<void(const std::optional<QNCommunity>&)> success,
                                              Failure failure);
    // "community/my": "data"."my_news".
    static void myCommunitysWithParameters(const QNCommunityParameters& parameters, CommunityList success,
                                           Failure failure, ZRAccountScope::Dropped dropped = {});
    // "community/send_content" with "json" (the report's user, column, positions and text) and
    // "filedata" (the images). An accepted answer gives its "ret" (0); a refused one the
    // failure block with the answer's "desp".
    static void composeCommunityWithParameters(const QNCommunityParameters& parameters,
                                               std::function<void(int ret)> success, Failure failure);
};
