#pragma once

#include "services/platformserver/ZRInterfaceDataStore.h"
#include "services/platformserver/ZRRoadConditionBroadcastDetailInfo.h"
#include "services/platformserver/ZRUserCollectionInterfaceParams.h"

#include <memory>
#include <optional>

// The user's collected road-condition reports. A load replaces the records with the answer's;
// a failed load empties the store when an error handler is given (the read-out and the lists then
// have no collected roads until the next load) and keeps it otherwise. Records put in front or
// taken out one at a time; every change is published under "interfaceResultData".
class ZRUserCollectRoadConditionInterfaceStore : public ZRInterfaceDataStore {
    Q_OBJECT
public:
    explicit ZRUserCollectRoadConditionInterfaceStore(QObject* parent = nullptr);

    std::shared_ptr<ZRUserCollectionInterfaceParams> params() const { return m_params; }
    void setParams(const std::shared_ptr<ZRUserCollectionInterfaceParams>& params) { m_params = params; }

    void loadDataWithCompletionHandler(CompletionHandler completion, ErrorHandler error) override;

    // Puts the record in front unless an equal one is held; nothing for an invalid value.
    void addRoadConditionBroadcastInfo(const QVariant& record);
    // Takes the equal records out; nothing when none is held or for an invalid value.
    void removeRoadConditionBroadcastInfo(const QVariant& record);

    // The first held record that canPlayVoice(), or none.
    std::optional<ZRRoadConditionBroadcastInfo> latestRoadConditionToBePlayed() const;
    static bool canPlayVoice(const ZRRoadConditionBroadcastInfo& record);

private:
    std::shared_ptr<ZRUserCollectionInterfaceParams> m_params;
};
