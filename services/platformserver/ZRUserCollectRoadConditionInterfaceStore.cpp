/*
 * Loads the user's collected road reports through the shared network engine and keeps them in the
 * inherited data store. An answer replaces what is held, single records can be pushed or removed
 * between loads, and latestRoadConditionToBePlayed() picks from whatever is held at that moment.
 */
#include "services/platformserver/ZRUserCollectRoadConditionInterfaceStore.h"

#include "services/platformserver/ZRRoadConditionBroadcastNetworkEngine.h"

#include <QPointer>

ZRUserCollectRoadConditionInterfaceStore::ZRUserCollectRoadConditionInterfaceStore(QObject* parent)
    : ZRInterfaceDataStore({}, parent)
{
}

void ZRUserCollectRoadConditionInterfaceStore::loadDataWithCompletionHandler(CompletionHandler completion,
                                                                             ErrorHandler error)
{
    // The engine's callbacks may run after this store is destroyed. The QPointer is null by then,
    // so the answer is dropped and neither handler is called.
    QPointer<ZRUserCollectRoadConditionInterfaceStore> self(this);
    ZRRoadConditionBroadcastNetworkEngine::shareInstance().userCollecionRoadConditionBroadcastDetailWithParams(
        m_params,
        [self, completion](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            const QVariantList records =
                ZRRoadConditionBroadcastInfo::valuesOf<ZRRoadConditionBroadcastDetailInfo>(result.returnObject);
            // Emptying first keeps old records from mixing with the answer's. Each change is
            // published, so observers can see the store empty between these two calls.
            self->dataStoreRemoveData(self->interfaceResultData());
            self->dataStoreAppendData(records);
            // Called after the replacement, so the handler already finds the new records in the
            // store.
            if (completion)
                completion(QVariant::fromValue(result));
        },
        [self, error](const platform::Error& failure) {
            if (!self || !error)
                return;
            // Cleared before the handler runs, so the handler sees the store without the old
            // records.
            self->dataStoreRemoveData(self->interfaceResultData());
            error(failure);
        });
}

void ZRUserCollectRoadConditionInterfaceStore::addRoadConditionBroadcastInfo(const QVariant& record)
{
    if (record.isValid())
        dataStorePushData({record});
}

void ZRUserCollectRoadConditionInterfaceStore::removeRoadConditionBroadcastInfo(const QVariant& record)
{
    if (record.isValid())
        dataStoreRemoveData({record});
}

bool ZRUserCollectRoadConditionInterfaceStore::canPlayVoice(const ZRRoadConditionBroadcastInfo& record)
{
    // The bound is exclusive: 299999 passes and 300000 does not. A text that is not a number
    // converts to 0 and passes.
    return record.intervalTime.toFloat() < 300000;
}

std::optional<ZRRoadConditionBroadcastInfo> ZRUserCollectRoadConditionInterfaceStore::latestRoadConditionToBePlayed()
    const
{
    // No times are compared between records: the order of the list decides, and pushed records
    // stand in front. The match is returned as a copy, so it outlives a later reload.
    for (const QVariant& value : interfaceResultData()) {
        // Null when the value holds no report; such a record is passed over.
        const ZRRoadConditionBroadcastInfo* record = ZRRoadConditionBroadcastInfo::reportIn(value);
        if (record && canPlayVoice(*record))
            return *record;
    }
    return std::nullopt;
}
