#pragma once

#include "services/platformserver/ZRInterfaceDataStore.h"
#include "services/platformserver/ZRRoadConditionBroadcastInterfaceParams.h"

#include <memory>

// The list of all roads, page by page. The first-page load appends the answer's records that are
// not held yet (the held ones stay); the next-page load asks for the page after the records held.
class ZRAllRoadConditionInterfaceStore : public ZRInterfaceDataStore {
    Q_OBJECT
public:
    static constexpr int DefaultPageSize = 15;

    explicit ZRAllRoadConditionInterfaceStore(QObject* parent = nullptr);

    std::shared_ptr<ZRRoadConditionBroadcastInterfaceParams> params() const { return m_params; }
    void setParams(const std::shared_ptr<ZRRoadConditionBroadcastInterfaceParams>& params) { m_params = params; }

    void loadDataWithCompletionHandler(CompletionHandler completion, ErrorHandler error) override;
    void loadNextPageDataWithCompletionHandler(CompletionHandler completion, ErrorHandler error) override;
    // The page that follows the records held (15 a page unless the parameters say otherwise).
    int currentPage();

private:
    void load(CompletionHandler completion, ErrorHandler error);

    std::shared_ptr<ZRRoadConditionBroadcastInterfaceParams> m_params;
};
