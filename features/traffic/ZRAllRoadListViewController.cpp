/*
 * Shows two lists in one table, with m_isSearch deciding through listInUse which of them the rows
 * and taps use. The initial keyword, the search button and emptying the field choose the list and
 * start a reload where one is needed. Requests go out through requestPage, and their records are
 * merged by appendNew. Each list has a generation number that a reload raises; an answer changes
 * the list only if the number it started with is still the current one. To open on a search,
 * searchString must be set before the view loads.
 */
#include "features/traffic/ZRAllRoadListViewController.h"

#include "base/GWImageService.h"
#include "base/PRRefreshControl.h"
#include "features/traffic/ZRRoadBroadcastMainViewController.h"
#include "features/traffic/ZRRoadConditionRequests.h"
#include "features/traffic/ZRRoadDetailTableViewCell.h"
#include "features/traffic/ZRRoadSearchField.h"
#include "platform/AnalyticsService.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/KeyboardNotifier.h"
#include "platform/Notification.h"
#include "platform/Screen.h"
#include "platform/StoryboardSegue.h"
#include "platform/TableView.h"
#include "services/platformserver/ZRRoadConditionBroadcastNetworkEngine.h"

#include <QPointer>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRAllRoadListViewController)

namespace zrallroadlist {

// An empty user id is replaced by "-1", so the request parameter is never empty.
QString userIdOrMinusOne()
{
    const QString id = ZRRoadConditionRequests::userId();
    return id.isEmpty() ? QStringLiteral("-1") : id;
}

} // namespace zrallroadlist

ZRAllRoadListViewController::ZRAllRoadListViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRAllRoadListViewController::~ZRAllRoadListViewController() = default;

void ZRAllRoadListViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("全部道路"));
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_trafficBroadcast_trafficListClick"));
    m_refreshNumber = 1;
    m_searchRefreshNumber = 1;
    const int width = platform::Screen::mainScreen().width();
    const int height = platform::Screen::mainScreen().height();

    m_searchTextField = new ZRRoadSearchField(view());
    m_searchTextField->setPlaceholder(QStringLiteral("请输入关键字段"));
    // On a screen 375 wide the field is 257 wide and runs from 10 to 267, the search button from
    // 267 to 323 and the location button from 331 to 375.
    m_searchTextField->setGeometry(10, 74, width - 10 - 8 - 56 - 44, 32);
    // Qt emits textEdited for the user's typing only, so the setText further down does not run
    // this handler.
    connect(m_searchTextField, &QLineEdit::textEdited, this, &ZRAllRoadListViewController::searchFieldEditingChanged);
    // The return key only ends editing.
    connect(m_searchTextField, &QLineEdit::returnPressed, this, [this] { m_searchTextField->resignFirstResponder(); });
    m_searchButton = new platform::Button(view());
    m_searchButton->setTitle(QStringLiteral("搜索"));
    m_searchButton->setTitleColor(Qt::white);
    m_searchButton->setBackgroundColor(QColor(0xf9, 0x70, 0x70));
    m_searchButton->setCornerRadius(4);
    m_searchButton->setGeometry(width - 44 - 8 - 56, 74, 56, 32);
    connect(m_searchButton, &QAbstractButton::clicked, this, &ZRAllRoadListViewController::searchButtonTouched);
    m_locationButton = new platform::Button(view());
    m_locationButton->setImage(GWImageService::imageNamed(QStringLiteral("Roadcodition_LocationNormal")));
    m_locationButton->setGeometry(width - 44, 68, 44, 44);
    connect(m_locationButton, &QAbstractButton::clicked, this, &ZRAllRoadListViewController::locationButtonTouched);

    m_allRoadListTableView = new platform::TableView(view());
    // Starts below the controls, the lowest of which, the location button, ends at 68 + 44 = 112.
    m_allRoadListTableView->setGeometry(0, 116, width, height - 116);
    m_allRoadListTableView->setFrameShape(QFrame::NoFrame);
    // The factory must be registered before the first reload, because cellForRowAtIndexPath
    // dequeues by this identifier and casts the result to this cell class.
    m_allRoadListTableView->registerCellFactory(
        ZRRoadDetailTableViewCell::ReuseIdentifier,
        [](const QString& identifier) { return new ZRRoadDetailTableViewCell(identifier); });
    m_allRoadListTableView->setDataSource(this);
    m_allRoadListTableView->setDelegate(this);
    // Called for its effect: it creates the load-more control and adds it to the table, so the
    // table must already exist.
    refreshControl();

    // While the keyboard is up, the bottom inset equals its height, so the last rows can still be
    // scrolled into view above it.
    observeKeyboard(
        [this](const platform::Notification& notification) {
            platform::EdgeInsets insets = m_allRoadListTableView->contentInset();
            insets.bottom = platform::KeyboardNotifier::keyboardFrameEnd(notification).height();
            m_allRoadListTableView->setContentInset(insets);
        },
        [this](const platform::Notification&) { m_allRoadListTableView->setContentInset(platform::EdgeInsets()); });

    if (!m_searchString.isEmpty()) {
        // Set before the reload, so that the table reads the search rows when the answer arrives.
        m_isSearch = true;
        m_searchTextField->setText(m_searchString);
        reloadTwoPageSearchRoadConditionWithKeyword(m_searchString);
    } else {
        reloadTwoPageAllRoadCondition();
    }
}

// Creates the control on the first call and returns the same one afterwards.
PRRefreshControl* ZRAllRoadListViewController::refreshControl()
{
    if (!m_refreshControl) {
        m_refreshControl = PRRefreshControl::createLoadMoreRefreshControl();
        connect(m_refreshControl, &PRRefreshControl::valueChanged, this, [this] { loadingMore(); });
        m_allRoadListTableView->addSubview(m_refreshControl);
    }
    return m_refreshControl;
}

// The one way to the server for both lists. The callers' lambdas capture the bare page pointer;
// that holds only because both wrappers here check the guarded pointer before calling them.
void ZRAllRoadListViewController::requestPage(int page, int pageSize, const QString& keyword,
                                              std::function<void(const QVariantList& records)> success,
                                              std::function<void(const platform::Error& error)> failure)
{
    auto params = std::make_shared<ZRRoadConditionBroadcastInterfaceParams>();
    params->pageNumber = page;
    params->pageSize = pageSize;
    params->keyword = keyword;
    params->userID = zrallroadlist::userIdOrMinusOne();
    QPointer<ZRAllRoadListViewController> self(this);
    ZRRoadConditionBroadcastNetworkEngine::shareInstance().roadConditionBroadcastWithParams(
        params,
        [self, success](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            // Turns the returned object into a list of report values, the form in which both lists
            // keep their rows.
            const QVariantList records =
                ZRRoadConditionBroadcastInfo::valuesOf<ZRRoadConditionBroadcastInfo>(result.returnObject);
            success(records);
        },
        [self, failure](const platform::Error& error) {
            if (self)
                failure(error);
        });
}

// Adds records in their order and skips those that compare equal to a listed one. With A and B
// listed, an answer of B and C leaves A, B, C, so a page that overlaps the one before adds no
// double rows. Each record is compared with the whole list, so the cost grows with its length.
void ZRAllRoadListViewController::appendNew(QVariantList& list, const QVariantList& records)
{
    for (const QVariant& record : records) {
        if (!list.contains(record))
            list.append(record);
    }
}

// Replaces the full list with its first page, which is one request of 100 records. The old rows
// stay until the answer is in.
void ZRAllRoadListViewController::reloadTwoPageAllRoadCondition()
{
    showLoadingViewInContent();
    // Raising the number makes answers to earlier full-list requests outdated, including those of
    // loadingMore.
    const quint64 generation = ++m_allGeneration;
    requestPage(
        1, AllRoadsPageSize, QStringLiteral(""),
        [this, generation](const QVariantList& records) {
            removeLoadingView();
            if (generation != m_allGeneration)
                return;
            m_allRoadList.clear();
            appendNew(m_allRoadList, records);
            // Goes with the clearing above: the list now holds page 1 only, so loadingMore has to
            // go on with page 2.
            m_refreshNumber = 1;
            m_allRoadListTableView->reloadData();
        },
        [this, generation](const platform::Error& error) {
            removeLoadingView();
            if (generation != m_allGeneration)
                return;
            // A failure clears nothing: the rows and the page counter remain those of the last
            // success.
            m_allRoadListTableView->reloadData();
            showTipWithContent(error.description);
        });
}

void ZRAllRoadListViewController::reloadTwoPageSearchRoadConditionWithKeyword(const QString& keyword)
{
    Q_UNUSED(keyword); // the search uses searchString
    showLoadingViewInContent();
    const quint64 generation = ++m_searchGeneration;
    // Both pages must be asked for with the same words, and m_searchString can change before the
    // second request goes out.
    const QString searched = m_searchString;
    // Serves both requests. If the second page fails, the rows of the first are already in the
    // list and this reload shows them; the counter is then 1, so loading more asks for page 2
    // again.
    const auto failed = [this, generation](const platform::Error& error) {
        removeLoadingView();
        if (generation != m_searchGeneration)
            return;
        m_allRoadListTableView->reloadData();
        showTipWithContent(error.description);
    };
    requestPage(
        1, SearchPageSize, searched,
        [this, generation, searched, failed](const QVariantList& first) {
            if (generation != m_searchGeneration) {
                removeLoadingView();
                return;
            }
            m_searchRoadList.clear();
            appendNew(m_searchRoadList, first);
            m_searchRefreshNumber = 1;
            // Sent only after the first page is in, which keeps the rows in page order. The
            // loading view stays up and the table is not reloaded until this request ends.
            requestPage(
                2, SearchPageSize, searched,
                [this, generation](const QVariantList& second) {
                    removeLoadingView();
                    if (generation != m_searchGeneration)
                        return;
                    // Two pages of 10 are now loaded, so loadingMore continues with page 3.
                    m_searchRefreshNumber = 2;
                    appendNew(m_searchRoadList, second);
                    m_allRoadListTableView->reloadData();
                    // Tested only after the second page, so the tip means that neither page
                    // brought a record.
                    if (m_searchRoadList.isEmpty())
                        showTipWithContent(QStringLiteral("没有搜索到相关路况!"));
                },
                failed);
        },
        failed);
}

// Searches for the trimmed text of the field. Blank text gives a tip and sends no request, and the
// table stays on the list it was showing.
void ZRAllRoadListViewController::searchButtonTouched()
{
    m_searchRefreshNumber = 0;
    m_searchTextField->resignFirstResponder();
    m_searchString = ZRRoadSearchField::trimmedKeyword(m_searchTextField->text());
    if (m_searchString.isEmpty()) {
        showTipWithContent(QStringLiteral("搜索关键字不能为空"));
        return;
    }
    m_isSearch = true;
    reloadTwoPageSearchRoadConditionWithKeyword(m_searchString);
}

// Handles only the way out of a search: the field has been emptied or holds the placeholder's
// words. Other typing returns at once, since a search starts from the button.
void ZRAllRoadListViewController::searchFieldEditingChanged(const QString& text)
{
    if (!text.isEmpty() && text != QLatin1String("请输入关键字段"))
        return;
    m_isSearch = false;
    // A search still on its way no longer counts.
    ++m_searchGeneration;
    m_searchTextField->resignFirstResponder();
    // The full list can still be empty here, for example when the page opened with a keyword and
    // never loaded it. Otherwise its kept rows are shown without a request.
    if (m_allRoadList.isEmpty())
        reloadTwoPageAllRoadCondition();
    else
        m_allRoadListTableView->reloadData();
}

void ZRAllRoadListViewController::loadingMore()
{
    // The mode, page and generation are fixed when the request starts. The user may enter or leave
    // a search before the answer comes, and the records must still go to the list they were asked
    // for.
    const bool search = m_isSearch;
    // With only page 1 of the full list loaded this asks for page 2, again with 100 records. A
    // failure leaves the counter alone, so the next attempt asks for the same page.
    const int page = (search ? m_searchRefreshNumber : m_refreshNumber) + 1;
    const int size = search ? SearchPageSize : AllRoadsPageSize;
    const quint64 generation = search ? m_searchGeneration : m_allGeneration;
    const auto current = [this, search, generation] {
        return search ? generation == m_searchGeneration : generation == m_allGeneration;
    };
    requestPage(
        page, size, search ? m_searchString : QStringLiteral(""),
        [this, search, page, current](const QVariantList& records) {
            // Comes before the check, so the control also stops for an answer that is then
            // dropped.
            m_refreshControl->endRefreshing();
            if (!current())
                return;
            // The counter moves on only now that the page has come.
            (search ? m_searchRefreshNumber : m_refreshNumber) = page;
            appendNew(search ? m_searchRoadList : m_allRoadList, records);
            m_allRoadListTableView->reloadData();
        },
        [this](const platform::Error&) { m_refreshControl->endRefreshing(); });
}

void ZRAllRoadListViewController::locationButtonTouched()
{
    ZRRoadBroadcastMainViewController::popToRoadMap(navigationController());
}

int ZRAllRoadListViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(listInUse().size());
}

platform::TableViewCell* ZRAllRoadListViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                            const platform::IndexPath& indexPath)
{
    auto* cell = static_cast<ZRRoadDetailTableViewCell*>(
        tableView->dequeueReusableCell(ZRRoadDetailTableViewCell::ReuseIdentifier, indexPath));
    // QList::value returns an invalid QVariant for a row outside the list, where indexing would be
    // out of bounds.
    cell->bindData(listInUse().value(indexPath.row));
    return cell;
}

std::optional<double> ZRAllRoadListViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                           const platform::IndexPath&)
{
    return ZRRoadDetailTableViewCell::Height;
}

void ZRAllRoadListViewController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_trafficList_trafficDetailClick"));
    const ZRRoadConditionBroadcastInfo* report =
        ZRRoadConditionBroadcastInfo::reportIn(listInUse().value(indexPath.row));
    // Stored before the segue is performed, because prepareForSegue reads it from the member; the
    // sender argument is a QObject pointer and cannot carry this value. A row without a report
    // stores an empty QVariant.
    m_segueSender = report ? report->identifier : QVariant();
    performSegueWithIdentifier(QStringLiteral("RoadConditionDetail"), nullptr);
}

// Hands over the report's identifier as the property "roadID", set by name, so this file does not
// need the detail page's class.
void ZRAllRoadListViewController::prepareForSegue(platform::StoryboardSegue& segue, QObject*)
{
    if (segue.identifier() == QLatin1String("RoadConditionDetail") && segue.destinationViewController())
        segue.destinationViewController()->setProperty("roadID", m_segueSender);
}

void ZRAllRoadListViewController::scrollViewDidScroll(platform::ScrollView* scrollView)
{
    // The control follows only this page's own table. The null test covers scrolling reported
    // before the control exists.
    if (scrollView == m_allRoadListTableView && m_refreshControl)
        m_refreshControl->scrollViewDidScroll();
}

void ZRAllRoadListViewController::scrollViewDidEndDragging(platform::ScrollView* scrollView, bool)
{
    if (scrollView == m_allRoadListTableView && m_refreshControl)
        m_refreshControl->scrollViewDidEndDragging();
}
