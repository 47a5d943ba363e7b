#pragma once

#include "base/PRRefreshControl.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/platformserver/ZRChannelInfo.h"
#include "services/platformserver/ZRNewsInfo.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>

class GWInterfaceReturnResult;

namespace platform {
class ViewController;
}

// The news list of one channel (0: the recommended news): its first page on request, the first
// page again on pull-down, the next page appended on load-more, typed news rows, and a tap that
// opens the item on the navigation stack of the page holding the view. The list holds its items
// by shared pointer: the detail page and the rows act on the list's own items.
//
// Each request carries the channel and the list's generation, which every first load and
// pull-down raises: an answer of an older generation only ends the control that started it. An
// answer without a first visit time or without items changes no list (a time it has is kept).
// Registered by name with the object registry.
class ZRColumnInfoListView : public QWidget, public platform::TableViewDataSource, public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int PageSize = 15;

    explicit ZRColumnInfoListView(const QRect& frame = {}, QWidget* parent = nullptr);
    ~ZRColumnInfoListView() override;

    // Keeps the channel and loads its first page. Invokable, so that a page of another feature
    // can fill a list it made by name.
    Q_INVOKABLE void requestNewsWithChannelInfo(const ZRChannelInfo& channelInfo);

    // The sum of the rows' heights plus 32 for each element of infoVOListWithTime; 0 without items.
    double heightOfTableView() const;
    // How many leading items of the list are new against firstPageOfInfo (by display part id).
    int numberOfInfoRefresh(const QList<std::shared_ptr<ZRNewsInfo>>& infos) const;
    // Removes from the end of the list the items that repeat the given ones, by id.
    void removeRepeatInfoWithAddInfo(const QList<std::shared_ptr<ZRNewsInfo>>& infos);
    // The page holding the view: the first page whose view is this view's parent or above it.
    platform::ViewController* viewController() const;

    platform::TableView* consultationListView() const { return m_consultationListView; }
    PRRefreshControl* pullDownRefreshControl() const { return m_pullDownRefreshControl; }
    PRRefreshControl* loadMoreRefreshControl() const { return m_loadMoreRefreshControl; }
    const QList<std::shared_ptr<ZRNewsInfo>>& voInfoList() const { return m_voInfoList; }
    void setVoInfoList(const QList<std::shared_ptr<ZRNewsInfo>>& list) { m_voInfoList = list; }
    QList<std::shared_ptr<ZRNewsInfo>> firstPageOfInfo() const { return m_firstPageOfInfo; }
    void setFirstPageOfInfo(const QList<std::shared_ptr<ZRNewsInfo>>& list) { m_firstPageOfInfo = list; }
    QVariantList infoVOListWithTime() const { return m_infoVOListWithTime; }
    void setInfoVOListWithTime(const QVariantList& list) { m_infoVOListWithTime = list; }
    QString firstVisitTime() const { return m_firstVisitTime; }
    // Requests sent whose answer (current or not) has not come yet.
    int requestsInFlight() const { return m_requestsInFlight; }
    ZRChannelInfo channelInfo() const { return m_channelInfo; }

    // Table data source and delegate.
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool decelerate) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Load { First, PullDown, More };

    void refreshControlTriggered(PRRefreshControl* control);
    void loadMoreTriggered(PRRefreshControl* control);
    void send(Load load);
    void finish(Load load, quint64 generation, qint64 channel, const GWInterfaceReturnResult& result);
    void endControl(Load load);

    QPointer<platform::TableView> m_consultationListView;
    QPointer<PRRefreshControl> m_pullDownRefreshControl;
    QPointer<PRRefreshControl> m_loadMoreRefreshControl;
    QList<std::shared_ptr<ZRNewsInfo>> m_voInfoList;
    QList<std::shared_ptr<ZRNewsInfo>> m_firstPageOfInfo;
    QVariantList m_infoVOListWithTime;
    QString m_firstVisitTime;
    ZRChannelInfo m_channelInfo;
    quint64 m_generation = 0;
    int m_requestsInFlight = 0;
};
