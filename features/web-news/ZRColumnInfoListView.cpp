/*
 * Shows a channel's news in a table and keeps it filled page by page. A channel request, a
 * pull-down or a load-more goes through send, which picks the page and the service call; the
 * answer comes back to finish, which replaces or extends the item list, reloads the table and ends
 * the control that started the load. The first visit time of an accepted answer is kept and sent
 * with later load-more requests. The generation number ties answers to the list they were asked
 * for, so it must be raised before send captures it.
 */
#include "features/web-news/ZRColumnInfoListView.h"

#include "base/PRRefreshControl.h"
#include "features/web-news/WebLogging.h"
#include "features/web-news/ZRInfoListTableViewCell.h"
#include "features/web-news/ZRNewsDetailWebViewController.h"
#include "platform/ObjectRegistry.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "platform/ViewController.h"
#include "services/frame/GWInterfaceReturnResult.h"
#include "services/platformserver/ZRChannelNewsParams.h"
#include "services/platformserver/ZRNewsNetworkEngine.h"
#include "services/platformserver/ZRRecommendedNewsParams.h"

#include <cmath>

PLATFORM_REGISTER_OBJECT(ZRColumnInfoListView)

ZRColumnInfoListView::ZRColumnInfoListView(const QRect& frame, QWidget* parent)
    : QWidget(parent)
{
    setGeometry(frame);
    platform::ViewColors::setBackgroundColor(this, QColor(240, 245, 249));

    m_consultationListView = new platform::TableView(this);
    m_consultationListView->setGeometry(0, 0, frame.width(), frame.height());
    m_consultationListView->viewport()->setAutoFillBackground(false);
    m_consultationListView->setDataSource(this);
    m_consultationListView->setDelegate(this);

    m_pullDownRefreshControl = PRRefreshControl::createPullDownRefreshControl();
    connect(m_pullDownRefreshControl, &PRRefreshControl::valueChanged, this,
            &ZRColumnInfoListView::refreshControlTriggered);
    // Both refresh controls live inside the table and get their scroll events from the delegate
    // methods at the end of the class, so the table's delegate has to stay this view.
    m_consultationListView->addSubview(m_pullDownRefreshControl);
    m_loadMoreRefreshControl = PRRefreshControl::createLoadMoreRefreshControl();
    connect(m_loadMoreRefreshControl, &PRRefreshControl::valueChanged, this, &ZRColumnInfoListView::loadMoreTriggered);
    m_consultationListView->addSubview(m_loadMoreRefreshControl);
}

ZRColumnInfoListView::~ZRColumnInfoListView() = default;

void ZRColumnInfoListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_consultationListView)
        m_consultationListView->setGeometry(rect());
}

// ---------------------------------------------------------------------------------- requests

void ZRColumnInfoListView::requestNewsWithChannelInfo(const ZRChannelInfo& channelInfo)
{
    m_channelInfo = channelInfo;
    // Raised before send, so that the new request carries the new number and answers still on
    // their way for the previous channel no longer match.
    ++m_generation;
    send(Load::First);
}

void ZRColumnInfoListView::refreshControlTriggered(PRRefreshControl*)
{
    // The new number also drops a load-more still under way; its items would otherwise be appended
    // to the replaced list.
    ++m_generation;
    send(Load::PullDown);
}

void ZRColumnInfoListView::loadMoreTriggered(PRRefreshControl*)
{
    // The generation stays as it is, because this answer extends the current list. If a first load
    // or a pull-down starts meanwhile, the answer is out of date and is not appended.
    send(Load::More);
}

void ZRColumnInfoListView::send(Load load)
{
    const qint64 channel = m_channelInfo.channelID();
    // The next page follows from the number of items held: 15 items give 15 / 15 + 1 = page 2, and
    // 20 items give 2 + 1 = page 3, since a part page counts as a whole one. An empty list asks
    // for page 1. Code that changes the list's size therefore also changes which page comes next.
    const int page = load == Load::More ? int(std::ceil(double(m_voInfoList.size()) / PageSize)) + 1 : 1;
    // The answer may come after the view is destroyed, so the callbacks hold a guarded pointer and
    // test it before touching a member.
    QPointer<ZRColumnInfoListView> self(this);
    ++m_requestsInFlight;
    // Generation and channel are captured by value as they are at sending time; finish compares
    // them with the members as they are when the answer arrives.
    auto completion = [self, load, generation = m_generation, channel](const GWInterfaceReturnResult& result) {
        if (!self)
            return;
        --self->m_requestsInFlight;
        self->finish(load, generation, channel, result);
    };
    // A failure leaves the items and the first visit time untouched; it just lowers the count and
    // stops the control, so the user can try again.
    auto failure = [self, load](const platform::Error& error) {
        qCWarning(lcWeb).noquote() << QStringLiteral("error :%1").arg(error.description);
        if (!self)
            return;
        --self->m_requestsInFlight;
        self->endControl(load);
    };

    ZRNewsNetworkEngine& engine = ZRNewsNetworkEngine::shareInstance();
    // A channel id of 0 selects the recommended news. The two calls differ in what they fill in:
    // here a pull-down sets no first visit time, while the recommended request sets a page size
    // for a first load and a pull-down but not for a load-more.
    if (channel != 0) {
        auto params = std::make_shared<ZRChannelNewsParams>();
        params->pageNumber = page;
        params->channelID = m_channelInfo.id;
        if (load == Load::First)
            params->firstVisitTime = QStringLiteral(""); // an empty text, not an absent one
        else if (load == Load::More)
            params->firstVisitTime = m_firstVisitTime;
        engine.channelNewsWithParams(params, completion, failure);
    } else {
        auto params = std::make_shared<ZRRecommendedNewsParams>();
        params->pageNumber = page;
        if (load == Load::More)
            params->firstVisitTime = m_firstVisitTime;
        else
            params->pageSize = PageSize;
        engine.recommendedNewsWithParams(params, completion, failure);
    }
}

void ZRColumnInfoListView::finish(Load load, quint64 generation, qint64 channel, const GWInterfaceReturnResult& result)
{
    // An answer that fails this test skips the list but still reaches endControl, otherwise its
    // control would go on spinning.
    if (generation == m_generation && channel == m_channelInfo.channelID()) {
        // The answer is read as a list of two parts, the first visit time and then the items.
        // value() gives an invalid variant for a part that is absent, which turns into a null text
        // or a type that does not match below.
        const QVariantList parts = result.returnObject.toList();
        const QString time = parts.value(0).toString();
        const QVariant news = parts.value(1);
        // The test is for null, not for empty: an empty text still counts as a time and is stored.
        if (!time.isNull())
            m_firstVisitTime = time;
        // The type must match exactly. A variant holding another kind of list is not converted,
        // and the rows stay as they were.
        if (!time.isNull() && news.metaType() == QMetaType::fromType<QList<ZRNewsInfo>>()) {
            QList<std::shared_ptr<ZRNewsInfo>> items;
            // The items are copied into shared objects of the list's own, so rows and the detail
            // page can keep one after the list is replaced.
            for (const ZRNewsInfo& item : news.value<QList<ZRNewsInfo>>())
                items.append(std::make_shared<ZRNewsInfo>(item));
            if (load == Load::More)
                m_voInfoList.append(items);
            else
                m_voInfoList = items;
            m_consultationListView->reloadData();
        }
    }
    endControl(load);
}

void ZRColumnInfoListView::endControl(Load load)
{
    // A first load was started by no control, so there is none to end.
    PRRefreshControl* control = load == Load::PullDown ? m_pullDownRefreshControl.data()
        : load == Load::More                           ? m_loadMoreRefreshControl.data()
                                                       : nullptr;
    if (control && control->isRefreshing())
        control->endRefreshing();
}

// ----------------------------------------------------------------------------------- helpers

double ZRColumnInfoListView::heightOfTableView() const
{
    if (m_voInfoList.isEmpty())
        return 0;
    double height = 0;
    for (const std::shared_ptr<ZRNewsInfo>& item : m_voInfoList)
        height += ZRInfoListTableViewCell::cellHeightWithData(*item);
    // Rows of 100 and 120 with three elements in m_infoVOListWithTime give 220 + 96 = 316.
    return height + 32.0 * m_infoVOListWithTime.size();
}

int ZRColumnInfoListView::numberOfInfoRefresh(const QList<std::shared_ptr<ZRNewsInfo>>& infos) const
{
    // Without a stored first page there is nothing to compare with, so the whole list counts as
    // new.
    if (m_firstPageOfInfo.isEmpty())
        return int(infos.size());
    // An item without a display part counts as id 0, and so does an id that is not a number; such
    // items match each other.
    const auto displayID = [](const ZRNewsInfo& item) {
        return item.newsInfoDetail ? qint32(item.newsInfoDetail->id.toLongLong()) : 0;
    };
    const qint32 first = displayID(*m_firstPageOfInfo.first());
    // The index of the first match is the number of items before it. With a stored first id of 7,
    // display ids 9, 8, 7, 6 give 2; without a 7 the result is 4.
    for (int i = 0; i < infos.size(); ++i) {
        if (displayID(*infos[i]) == first)
            return i;
    }
    return int(infos.size());
}

void ZRColumnInfoListView::removeRepeatInfoWithAddInfo(const QList<std::shared_ptr<ZRNewsInfo>>& infos)
{
    if (infos.isEmpty() || m_voInfoList.isEmpty())
        return;
    // Only the current last item is compared, so the order of the given items matters. With ids 1,
    // 2, 3 in the list, giving 3 then 2 leaves 1, but giving 2 then 3 leaves 1 and 2, because 2
    // was not last when its turn came.
    for (const std::shared_ptr<ZRNewsInfo>& given : infos) {
        const qint32 id = qint32(given->id.toLongLong());
        while (!m_voInfoList.isEmpty() && qint32(m_voInfoList.last()->id.toLongLong()) == id) {
            // The last item goes even when it has no id (it then equals no item).
            const std::shared_ptr<ZRNewsInfo> last = m_voInfoList.takeLast();
            // The item taken off stays alive through the local pointer while equal items further
            // up are removed too. The loop then looks at the new last item.
            m_voInfoList.removeIf([&](const std::shared_ptr<ZRNewsInfo>& item) { return *item == *last; });
        }
    }
}

platform::ViewController* ZRColumnInfoListView::viewController() const
{
    for (QWidget* view = parentWidget(); view; view = view->parentWidget()) {
        if (platform::ViewController* controller = platform::ViewController::forView(view))
            return controller;
    }
    return nullptr;
}

// ----------------------------------------------------------------------------------- the table

int ZRColumnInfoListView::numberOfRowsInSection(platform::TableView*, int)
{
    // The table must be reloaded after the list changes, because the row methods index the list
    // directly. finish does so; setVoInfoList and removeRepeatInfoWithAddInfo leave it to the
    // caller.
    return int(m_voInfoList.size());
}

std::optional<double> ZRColumnInfoListView::heightForRowAtIndexPath(platform::TableView*,
                                                                    const platform::IndexPath& indexPath)
{
    return ZRInfoListTableViewCell::cellHeightWithData(*m_voInfoList.at(indexPath.row));
}

platform::TableViewCell* ZRColumnInfoListView::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                     const platform::IndexPath& indexPath)
{
    return ZRInfoListTableViewCell::rowForItem(tableView, m_voInfoList.at(indexPath.row));
}

void ZRColumnInfoListView::didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Without a page above the view there is nowhere to open the item, and the tap just clears the
    // selection.
    if (platform::ViewController* host = viewController())
        ZRNewsDetailWebViewController::openNewsInfo(host, m_voInfoList.at(indexPath.row));
}

void ZRColumnInfoListView::scrollViewDidScroll(platform::ScrollView*)
{
    // The load-more control starts while the finger is still on the list.
    m_loadMoreRefreshControl->scrollViewDidScroll();
    m_pullDownRefreshControl->scrollViewDidScroll();
    m_loadMoreRefreshControl->scrollViewDidEndDragging();
}

void ZRColumnInfoListView::scrollViewDidEndDragging(platform::ScrollView*, bool)
{
    m_loadMoreRefreshControl->scrollViewDidEndDragging();
    m_pullDownRefreshControl->scrollViewDidEndDragging();
}
