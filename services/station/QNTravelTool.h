#pragma once

#include "platform/Error.h"
#include "services/station/QNStrategyDetail.h"
#include "services/station/QNTravelDetail.h"
#include "services/station/QNTravelParam.h"
#include "services/station/QNTravelResult.h"

#include <functional>
#include <optional>

// The station requests of the travel guides. The success blocks receive the records of every
// answer that arrives, whatever its "ret" says; the failure blocks receive the tool's error.
class QNTravelTool {
public:
    using Failure = std::function<void(const platform::Error& error)>;

    // "travel/main_gallery"; without a record no field is posted.
    static void travelMainGalleryWithParameters(const std::optional<QNTravelParam>& parameters,
                                                std::function<void(const QNTravelResult&)> success, Failure failure);
    // "travel/content_list" with count, start and type.
    static void travelContentListWithParameters(const QNTravelParam& parameters,
                                                std::function<void(const QNTravelResult&)> success, Failure failure);
    // "travel/content_detail": the detail made from "data", none when it is not an object.
    static void travelContentDetailWithParameters(const QNTravelParam& parameters,
                                                  std::function<void(const std::optional<QNTravelDetail>&)> success,
                                                  Failure failure);
    // "travel/strategy_detail": the strategy made from "data" with every spot of "data"."spots".
    static void travelStrategyDetailWithParameters(const QNTravelParam& parameters,
                                                   std::function<void(const std::optional<QNStrategyDetail>&)> success,
                                                   Failure failure);
};
