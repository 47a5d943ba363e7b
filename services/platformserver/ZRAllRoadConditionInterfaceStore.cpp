/*
 * Loads road records page by page into the inherited data store. Both public loads set the page in
 * the shared m_params and then go through load(), which sends the request and appends the answer.
 * The next page is worked out from the number of records held, not from a stored page counter.
 */
#include "services/platformserver/ZRAllRoadConditionInterfaceStore.h"

#include "services/platformserver/ZRRoadConditionBroadcastInfo.h"
#include "services/platformserver/ZRRoadConditionBroadcastNetworkEngine.h"

#include <QPointer>

ZRAllRoadConditionInterfaceStore::ZRAllRoadConditionInterfaceStore(QObject* parent)
    : ZRInterfaceDataStore({}, parent)
{
}

int ZRAllRoadConditionInterfaceStore::currentPage()
{
    if (!m_params)
        m_params = std::make_shared<ZRRoadConditionBroadcastInterfaceParams>();
    // Also keeps the division below from dividing by zero.
    if (m_params->pageSize <= 0)
        m_params->pageSize = DefaultPageSize;
    // With 15 a page, no records give page 1, 15 give page 2 and 30 give page 3.
    return int(interfaceResultData().size() / m_params->pageSize) + 1;
}

void ZRAllRoadConditionInterfaceStore::loadDataWithCompletionHandler(CompletionHandler completion, ErrorHandler error)
{
    if (!m_params)
        m_params = std::make_shared<ZRRoadConditionBroadcastInterfaceParams>();
    // An earlier next-page load may have left a higher number here.
    m_params->pageNumber = 1;
    if (m_params->pageSize <= 0)
        m_params->pageSize = DefaultPageSize;
    load(std::move(completion), std::move(error));
}

void ZRAllRoadConditionInterfaceStore::loadNextPageDataWithCompletionHandler(CompletionHandler completion,
                                                                             ErrorHandler error)
{
    // Must come first: it creates m_params when there is none, and the lines below dereference it.
    const int page = currentPage();
    m_params->pageNumber = page;
    m_params->pageSize = DefaultPageSize;
    load(std::move(completion), std::move(error));
}

void ZRAllRoadConditionInterfaceStore::load(CompletionHandler completion, ErrorHandler error)
{
    // The answer may come after the store is destroyed; the pointer is then null and neither
    // handler runs.
    QPointer<ZRAllRoadConditionInterfaceStore> self(this);
    ZRRoadConditionBroadcastNetworkEngine::shareInstance().roadConditionBroadcastWithParams(
        m_params,
        [self, completion](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            const QVariantList records =
                ZRRoadConditionBroadcastInfo::valuesOf<ZRRoadConditionBroadcastInfo>(result.returnObject);
            // Appended before the completion runs, so the handler finds the store already updated.
            self->dataStoreAppendData(records);
            if (completion)
                completion(QVariant::fromValue(result));
        },
        [self, error](const platform::Error& failure) {
            if (self && error)
                error(failure);
        });
}
