#pragma once

#include "services/platformserver/ZRInterfaceDataStore.h"
#include "services/platformserver/ZRNearbyRoadConditionBroadcastInfo.h"
#include "services/platformserver/ZRNearbyRoadConditionInterfaceParams.h"

#include <memory>
#include <optional>

// The road-condition reports near the user, shared by every page that shows or reads them (the
// road state holds the one instance). A load replaces the records: the held ones are removed
// (one publication when there were any), then the answer's are appended (one publication unless
// the answer is empty); a failed load changes and publishes nothing. Loads are numbered: the
// answer of a load that a newer one has replaced is dropped, its handlers are not called.
class ZRNearbyRoadConditionInterfaceStore : public ZRInterfaceDataStore {
    Q_OBJECT
public:
    explicit ZRNearbyRoadConditionInterfaceStore(QObject* parent = nullptr);

    std::shared_ptr<ZRNearbyRoadConditionInterfaceParams> params() const { return m_params; }
    void setParams(const std::shared_ptr<ZRNearbyRoadConditionInterfaceParams>& params) { m_params = params; }

    void loadDataWithCompletionHandler(CompletionHandler completion, ErrorHandler error) override;

    // The first record not read out yet and younger than 30 minutes, or none.
    std::optional<ZRNearbyRoadConditionBroadcastInfo> latestRoadConditionToBePlayed() const;

private:
    std::shared_ptr<ZRNearbyRoadConditionInterfaceParams> m_params;
    quint64 m_loadNumber = 0;
};
