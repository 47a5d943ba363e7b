#pragma once

#include "platform/Error.h"
#include "services/station/QNInvestigation.h"
#include "services/station/QNInvestigationParameters.h"

#include <QList>
#include <functional>
#include <optional>

// The station request of the survey list.
class QNInvestigationTool {
public:
    // "investigation/list" with count and start: "data"."vote_list", none when absent;
    // elements that are not JSON objects are skipped.
    static void investigationsWithParameters(const QNInvestigationParameters& parameters,
                                             std::function<void(const std::optional<QList<QNInvestigation>>&)> success,
                                             std::function<void(const platform::Error& error)> failure);
};
