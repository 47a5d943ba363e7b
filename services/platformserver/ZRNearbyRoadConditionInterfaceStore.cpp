/*
 * Loads the reports near the user into the data store and finds the next one to read out. A load
 * hands m_params to the road-condition engine, so the parameters have to be set first, and the
 * answer comes back later through two handlers that share one test.
 */
#include "services/platformserver/ZRNearbyRoadConditionInterfaceStore.h"

#include "services/platformserver/ZRRoadConditionBroadcastNetworkEngine.h"

#include <QPointer>

ZRNearbyRoadConditionInterfaceStore::ZRNearbyRoadConditionInterfaceStore(QObject* parent)
    : ZRInterfaceDataStore({}, parent)
{
}

void ZRNearbyRoadConditionInterfaceStore::loadDataWithCompletionHandler(CompletionHandler completion,
                                                                        ErrorHandler error)
{
    // With loads 1 and 2 under way the member is 2, so the answer of load 1 fails the test
    // whichever arrives first.
    const quint64 number = ++m_loadNumber;
    // The answer may come after the store is destroyed; the QPointer is null by then, and the
    // handlers return before touching a member.
    QPointer<ZRNearbyRoadConditionInterfaceStore> self(this);
    ZRRoadConditionBroadcastNetworkEngine::shareInstance().nearbyRoadConditionWithParams(
        m_params,
        [self, number, completion](const GWInterfaceReturnResult& result) {
            if (!self || number != self->m_loadNumber)
                return;
            const QVariantList records =
                ZRRoadConditionBroadcastInfo::valuesOf<ZRNearbyRoadConditionBroadcastInfo>(result.returnObject);
            // The completion runs after both steps, so the caller's handler already finds the new
            // records in the store.
            self->dataStoreRemoveData(self->interfaceResultData());
            self->dataStoreAppendData(records);
            if (completion)
                completion(QVariant::fromValue(result));
        },
        [self, number, error](const platform::Error& failure) {
            if (!self || number != self->m_loadNumber)
                return;
            if (error)
                error(failure);
        });
}

std::optional<ZRNearbyRoadConditionBroadcastInfo> ZRNearbyRoadConditionInterfaceStore::latestRoadConditionToBePlayed()
    const
{
    // The scan follows the stored order, so the first match wins even when a later record is
    // younger.
    for (const QVariant& value : interfaceResultData()) {
        const auto record = value.value<ZRNearbyRoadConditionBroadcastInfo>();
        // An age of 29.5 passes and 30 does not; toFloat gives 0 for a text that is no number, so
        // such a record counts as young.
        if (!record.hasPlayedVoice && record.intervalTime.toFloat() < 30)
            return record;
    }
    return std::nullopt;
}
