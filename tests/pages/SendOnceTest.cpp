// Every control of the pages that sends a request sends it once: two real clicks on it (or two
// presses of the return key in a field that sends), an event-loop turn apart, while the servers
// hold their answers, reach the server as one request. Each page is opened as users reach it, its
// form filled as a user fills it, nothing focused. A control that opens a page opens one page for
// a double click.
#include "features/community/QNAllCommentController.h"
#include "features/community/QNCommentCell.h"
#include "features/community/QNCommentCellView.h"
#include "features/coupons/QNCouponHomeController.h"
#include "features/coupons/QNCouponMenuView.h"
#include "features/coupons/QNFetchCouponController.h"
#include "features/photos/ZRCommentTextViewAndButtonView.h"
#include "features/photos/ZRRarUzudOvoPhotoCommentListViewController.h"
#include "features/photos/ZRRarUzudOvoPhotoComments.h"
#include "features/photos/ZRRarUzudOvoPhotoDetailViewController.h"
#include "features/photos/ZRRarUzudOvoPhotoPublishViewController.h"
#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"
#include "features/route/QNCouMapNavToolbar.h"
#include "features/route/QNMapHomeController.h"
#include "features/route/QNMapRouteLineController.h"
#include "features/surveys/QNInvestigationVoteBtnCell.h"
#include "features/surveys/QNInvestigationVoteController.h"
#include "features/surveys/QNInvestigationVoteOptionCell.h"
#include "features/surveys/hotline/QNHotlineCell.h"
#include "features/surveys/hotline/QNHotlineSearchController.h"
#include "features/surveys/hotline/QNHotlineTableViewController.h"
#include "features/traffic/ZRAllRoadListViewController.h"
#include "features/traffic/ZRAuthorityBroadCastCustomRoadConditionHeaderView.h"
#include "features/traffic/ZRAuthorityBroadCastNearbyRoadConditionHeaderView.h"
#include "features/traffic/ZRAuthorityBroadcastNewViewController.h"
#include "features/traffic/ZRCarWZInfoDetailViewController.h"
#include "features/traffic/ZRQueriesCarViewController.h"
#include "features/traffic/ZRRoadBroadcastPublishViewController.h"
#include "features/traffic/ZRRoadConditionDetailViewController.h"
#include "features/traffic/ZRRoadSearchField.h"
#include "features/traffic/ZRViolationQueriesViewController.h"
#include "features/travel/QNTravelContentDetailViewController.h"
#include "features/travel/QNTravelListViewController.h"
#include "feedback/RIVorizavuAdditionViewController.h"
#include "feedback/RIVorizavuDetailViewController.h"
#include "feedback/RIVorizavuManager.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/CoordinateConverter.h"
#include "platform/HttpEngine.h"
#include "platform/HttpOperation.h"
#include "platform/ManualClock.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/PositionSource.h"
#include "platform/ProgressHUD.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/UserDefaults.h"
#include "platform/ViewController.h"
#include "services/station/QNCouponDetailModel.h"
#include "tests/features/community/CommunityTestSupport.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tools/standin/CouponApiStandIn.h"
#include "tools/standin/FeedbackApiStandIn.h"
#include "tools/standin/HotlineApiStandIn.h"
#include "tools/standin/InvestigationApiStandIn.h"
#include "tools/standin/PhotoApiStandIn.h"
#include "tools/standin/TravelApiStandIn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QUrlQuery>
#include <algorithm>
#include <functional>

namespace sendonce {

using PageMaker = std::function<platform::ViewController*()>;

// Returns a maker and builds nothing yet, so a row's page comes into being when the test loop
// reaches that row, after the row's login state is set. The lambda keeps the two pointers, not
// copies of the text, so callers must pass strings that outlive the table, as literals do. An
// unknown storyboard gives null, which the tests catch before they push the page.
PageMaker scene(const char* storyboard, const char* identifier)
{
    return [storyboard, identifier]() -> platform::ViewController* {
        auto board = platform::Storyboard::storyboardWithName(QString::fromLatin1(storyboard));
        return board ? board->instantiateViewControllerWithIdentifier(QString::fromLatin1(identifier)) : nullptr;
    };
}

// Fills in nothing but the guid, so whatever else a photo page shows has to come from its own
// requests or from default values.
ZRRarUzudOvoSharedPhotoInfo::Pointer photo(const char* guid)
{
    ZRRarUzudOvoPhotoInfo info;
    info.guid = QString::fromLatin1(guid);
    return ZRRarUzudOvoSharedPhotoInfo::photoInfo(info);
}

PageMaker photoComments(const char* guid)
{
    return [guid]() -> platform::ViewController* {
        return ZRRarUzudOvoPhotoCommentListViewController::initPhotoCommentWithPhotoInfo(photo(guid));
    };
}

PageMaker photoDetail(const char* guid)
{
    return [guid]() -> platform::ViewController* {
        return ZRRarUzudOvoPhotoDetailViewController::initPhotoDetailWithPhotoInfo(photo(guid));
    };
}

// Makes a page through the class registry and hands it the properties by name, before it is pushed
// and starts loading. QObject::setProperty reports a name the class does not declare just through
// its return value, which is ignored here, so a mistyped key shows up later, as a page that loads
// without its value.
PageMaker registered(const char* className, const QVariantMap& properties = {})
{
    return [className, properties]() -> platform::ViewController* {
        platform::ViewController* page = platform::ClassRegistry::shared().create(QString::fromLatin1(className));
        // The page is tested in the loop condition because the registry may know no such class;
        // null then passes through to the caller's assertion without being touched.
        for (auto it = properties.constBegin(); page && it != properties.constEnd(); ++it)
            page->setProperty(it.key().toUtf8().constData(), it.value());
        return page;
    };
}

PageMaker reportComments(const char* id)
{
    return [id]() -> platform::ViewController* {
        // The report carries just an id and a title, and the page gets it before it is pushed, so
        // the id is there when the page first asks for the comments.
        QNCommunity report;
        report.community_id = QString::fromLatin1(id);
        report.title = QStringLiteral("小区门口的路灯修好了");
        auto* page = new QNAllCommentController;
        page->setCommunity(report);
        return page;
    };
}

PageMaker fetchCoupon(const char* id)
{
    return [id]() -> platform::ViewController* {
        auto* page = new QNFetchCouponController;
        // The model is built from the same kind of JSON object a server would send, with the marks
        // as text and not as a number. It has to be set before the page is pushed, as the page is
        // opened right after this maker returns.
        page->setCouponModel(QNCouponDetailModel(
            QJsonObject{{"coupon_id", QString::fromLatin1(id)}, {"title", QStringLiteral("下午茶")}, {"marks", "30"}}));
        return page;
    };
}

PageMaker feedbackForm()
{
    return []() -> platform::ViewController* {
        return new RIVorizavuAdditionViewController(QStringLiteral("citymedia"), QColor(0x2f, 0x78, 0xc4),
                                                    QStringLiteral("意见反馈"), QStringLiteral("返回"),
                                                    QStringLiteral("提交"), 18, 14, Qt::white);
    };
}

PageMaker feedbackConversation()
{
    return []() -> platform::ViewController* {
        auto* page = new RIVorizavuDetailViewController(QStringLiteral("citymedia202403011015264821"),
                                                        QStringLiteral("路况播报"));
        // This page is set up in two steps: the constructor takes the conversation, and this call
        // takes the colours, the back title and the font sizes. Both have to be done before the
        // page is pushed.
        page->initWithBackGroudColor(QColor(0x2f, 0x78, 0xc4), QStringLiteral("返回"), 18, 14, Qt::white);
        return page;
    };
}

// The id is set before the page is returned, so it is in place when the push makes the page load.
// Rows that use this maker also run roadShown, since the page's controls settle once its detail is
// there.
PageMaker roadDetail(int id)
{
    return [id]() -> platform::ViewController* {
        auto* page = new ZRRoadConditionDetailViewController;
        page->setRoadID(id);
        return page;
    };
}

// The cars page of a user whose cars the platform knows.
PageMaker carsPage()
{
    return []() -> platform::ViewController* {
        // The id lives in the shared app data, not in the page, so it must be written before the
        // page is created. It stays set for the rows that follow; violationForm writes the same
        // value itself and so does not depend on a cars row having run earlier.
        ZRAppData::shareInstance().wzItemID = QStringLiteral("107");
        return platform::ClassRegistry::shared().create(QStringLiteral("ZRQueriesCarViewController"));
    };
}

PageMaker violationForm()
{
    return []() -> platform::ViewController* {
        ZRAppData::shareInstance().wzItemID = QStringLiteral("107");
        // The second pair of parentheses calls the maker that scene returns, so the form is built
        // here and now, after the id above has been written.
        return scene("ViolationQueries", "ViolationQueriesID")();
    };
}

PageMaker travelList(int type)
{
    return [type]() -> platform::ViewController* {
        auto* page = new QNTravelListViewController;
        page->setType(type);
        page->setTitle(QStringLiteral("餐饮美食"));
        return page;
    };
}

// Gives the table finder for any page class with a tableView() accessor. Page cannot be deduced
// and must be named by the caller. The cast is unchecked, so Page has to be the class, or a base
// of the class, that the same row's maker creates.
template <typename Page>
std::function<platform::TableView*(platform::ViewController*)> tableOf()
{
    return [](platform::ViewController* page) { return static_cast<Page*>(page)->tableView(); };
}

// The cars page offers its table under an accessor of its own, so tableOf does not fit it; this
// function has the same signature and can be passed in the same places.
platform::TableView* queriesCarTable(platform::ViewController* page)
{
    return static_cast<ZRQueriesCarViewController*>(page)->queriesCarTableView();
}

// The page's shown text inputs from top to bottom (then left to right).
QList<QWidget*> shownInputs(QWidget* view)
{
    QList<QWidget*> inputs;
    for (QWidget* widget : view->findChildren<QWidget*>()) {
        if ((qobject_cast<platform::TextField*>(widget) || qobject_cast<platform::TextView*>(widget))
            && widget->isVisible())
            inputs.append(widget);
    }
    // Positions are mapped into the common view first, because inputs nested in different
    // containers have coordinates that cannot be compared. Inputs at (200, 40), (10, 40) and (0,
    // 90) come out as (10, 40), (200, 40), (0, 90). A single pixel of difference in y already
    // decides the order, whatever x is. Inputs at the same point keep the order findChildren gave
    // them.
    std::stable_sort(inputs.begin(), inputs.end(), [view](QWidget* a, QWidget* b) {
        const QPoint pa = a->mapTo(view, QPoint());
        const QPoint pb = b->mapTo(view, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return inputs;
}

// Writes the texts into the page's inputs in order, as typing leaves them.
void fill(platform::ViewController* page, const QStringList& texts)
{
    // The inputs are collected once, before anything is written, so a page that rearranges itself
    // while text arrives cannot shift the pairing. Hidden inputs are not in the list and take no
    // text. Inputs beyond the last text are left as they are.
    const QList<QWidget*> inputs = shownInputs(page->view());
    // A failed assertion in a helper like this ends the helper and not the test: the failure is
    // recorded and the caller goes on with its next statement.
    ASSERT_GE(inputs.size(), texts.size());
    // An empty text is written like any other and so serves to step over an input. The violation
    // query row starts with QString(), which puts "d12345" into the second input and "4821" into
    // the third.
    for (int i = 0; i < texts.size(); ++i) {
        if (auto* field = qobject_cast<platform::TextField*>(inputs.at(i)))
            field->setText(texts.at(i));
        else if (auto* text = qobject_cast<platform::TextView*>(inputs.at(i)))
            text->setText(texts.at(i));
    }
}

// The shown button with that title on the page or its bar.
platform::Button* buttonTitled(platform::ViewController* page, const QString& title)
{
    // The page's own view is searched first, so its button wins over one with the same title
    // elsewhere in the navigation controller's view. The second root is what finds controls in the
    // bar, which lie outside the page's view.
    QList<QWidget*> roots{page->view()};
    if (page->navigationController())
        roots.append(page->navigationController()->view());
    for (QWidget* root : roots) {
        for (platform::Button* button : root->findChildren<platform::Button*>()) {
            // isVisible() is true just when the button and its ancestors are shown, so a button in
            // a hidden panel does not match even if it was not hidden itself.
            if (button->isVisible() && button->title() == title)
                return button;
        }
    }
    return nullptr;
}

// Where a tap lands: a widget and a point in it.
struct Spot {
    // A null widget means that nothing was found. Finders pass it on quietly, and the tests assert
    // on it in one place before they use the spot.
    QWidget* widget = nullptr;
    QPoint point;
};
using SpotFinder = std::function<Spot(platform::ViewController* page)>;

Spot centreOf(QWidget* widget)
{
    return widget ? Spot{widget, widget->rect().center()} : Spot{};
}

SpotFinder titled(const char* title)
{
    // The result of the wait is not looked at: if the button has not appeared in time, the second
    // search returns null and the empty spot fails the test's assertion. Titles are read as UTF-8
    // because they hold Chinese text, which fromLatin1 would garble.
    return [title](platform::ViewController* page) {
        // Some pages show their controls with their answers.
        testsupport::waitUntil([&] { return buttonTitled(page, QString::fromUtf8(title)) != nullptr; });
        return centreOf(buttonTitled(page, QString::fromUtf8(title)));
    };
}

// Unlike titled and the table finders, this one does not wait. A row whose control comes with an
// answer has to wait in its prepare step, as the road report rows do with roadShown.
SpotFinder widgetOf(std::function<QWidget*(platform::ViewController*)> find)
{
    return [find](platform::ViewController* page) { return centreOf(find(page)); };
}

// A row of the page's table, scrolled into view; the tap goes to the list itself.
SpotFinder tableRow(std::function<platform::TableView*(platform::ViewController*)> table, platform::IndexPath path)
{
    return [table, path](platform::ViewController* page) -> Spot {
        platform::TableView* list = table(page);
        // The rows come with the page's answers (or once its refresh has begun).
        if (!list || !testsupport::waitUntil([&] {
                // The section is checked before its rows are counted, so the table is not asked
                // about a section it does not have yet. For the path {0, 0} the wait ends once
                // there is one section with one row.
                return path.section < list->numberOfSections() && path.row < list->numberOfRowsInSection(path.section);
            }))
            return {};
        // The scroll is not animated, so the row rectangle and the content offset read below are
        // already the final ones. With an animated scroll the point would be worked out for a
        // position the list is about to leave.
        list->scrollToRowAtIndexPath(path, platform::TableView::ScrollPosition::None, false);
        testsupport::processEvents();
        // The row's rectangle is in content coordinates, and subtracting the offset turns it into
        // a point of the viewport. A row from 600 to 660 has its centre at 630; with the list
        // scrolled by 400 the tap lands at 230.
        const QPointF centre = list->rectForRowAtIndexPath(path).center() - list->contentOffset();
        return {list->viewport(), centre.toPoint()};
    };
}

// The app presents the feedback pages, which draw their own bar, with no navigation bar above.
void presentedWithItsOwnBar(platform::ViewController* page)
{
    // The page must already be in a navigation controller, so this runs as a prepare step, after
    // open. The first test shows the bar again at the end of each row, because the controller is
    // shared by the rows that follow.
    page->navigationController()->setNavigationBarHidden(true);
    testsupport::processEvents();
}

// The road page lays itself out anew with its detail.
void roadShown(platform::ViewController* page)
{
    // Used as a prepare step, so it runs before the control is located. A spot taken earlier could
    // point to where the control was before the detail moved it.
    ASSERT_TRUE(testsupport::waitUntil(
        [page] { return static_cast<ZRRoadConditionDetailViewController*>(page)->detailInfo().has_value(); }));
    testsupport::processEvents();
}

// A widget of a row of the page's table, scrolled into view.
template <typename Cell>
SpotFinder inRow(std::function<platform::TableView*(platform::ViewController*)> table, platform::IndexPath path,
                 std::function<QWidget*(Cell*)> part)
{
    return [table, path, part](platform::ViewController* page) -> Spot {
        platform::TableView* list = table(page);
        // The rows come with the page's answers (or once its refresh has begun).
        if (!list || !testsupport::waitUntil([&] {
                return path.section < list->numberOfSections() && path.row < list->numberOfRowsInSection(path.section);
            }))
            return {};
        list->scrollToRowAtIndexPath(path, platform::TableView::ScrollPosition::None, false);
        testsupport::processEvents();
        // The cell is fetched after the scroll and an event turn, when the row is in view. A cell
        // of another class, or no cell, becomes null here and ends as an empty spot. In contrast
        // to tableRow, the tap is aimed at a part of the cell and not at the list's viewport.
        auto* cell = qobject_cast<Cell*>(list->cellForRowAtIndexPath(path));
        return centreOf(cell ? part(cell) : nullptr);
    };
}

// The page's right bar item as its bar shows it.
Spot rightBarItem(platform::ViewController* page)
{
    platform::NavigationController* navigation = page->navigationController();
    // value(0) returns null for an empty list, where indexing would fail, so a page without right
    // items gives an empty spot. With several items the first in the bar's list is taken.
    return centreOf(navigation ? navigation->navigationBar()->rightItemWidgets().value(0) : nullptr);
}

// How the user sends with the control: a click, or the return key in the field that has the focus.
enum class By { Click, Return };

// Where the window shows a spot: the click goes to what is there then, as a real one does (a
// shield over a sliding page, or the row under a delete button that went, takes it).
struct WindowSpot {
    // A QPointer turns null if the window is destroyed between the two clicks, so send can assert
    // on it instead of following a stale pointer.
    QPointer<QWidget> window;
    QPoint at;
};

// Called once for each row, before the first click. Both clicks then use the same point of the
// window even if the widget has moved or gone by the second one. The spot must hold a widget,
// which the tests assert beforehand.
WindowSpot inWindow(const Spot& spot)
{
    QWidget* window = spot.widget->window();
    return {window, spot.widget->mapTo(window, spot.point)};
}

void send(const WindowSpot& spot, By by)
{
    ASSERT_TRUE(spot.window);
    // For the return key the stored point plays no part. The focus is looked up again at each
    // call, so the second press goes to whatever holds the focus by then, or to the window itself
    // when nothing does.
    if (by == By::Return) {
        // Keys go where the focus is; a field that gave it up takes no second return.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : spot.window.data(), Qt::Key_Return);
        return;
    }
    // The target is looked up at each call and not remembered, which is what lets something that
    // came up after the first click take the second. Where no child lies under the point, childAt
    // returns null and the window gets the click.
    QWidget* target = spot.window->childAt(spot.at);
    if (!target)
        target = spot.window;
    // The point has to be given in the target's own coordinates. For a window point of (180, 300)
    // and a target whose corner is at (100, 280), the click goes to (80, 20).
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(spot.window, spot.at));
}

QGeoCoordinate mapKit(double latitude, double longitude)
{
    return platform::CoordinateConverter::deviceToMapKit(QGeoCoordinate(latitude, longitude));
}

// What a request asks for: its path, and the service type of the platform's service requests.
QString keyOf(const QUrl& url)
{
    // Many service requests share one path and differ by this query item alone, so the path could
    // not tell a comment from a praise. A URL with the path /exter.shtml and serviceType=1054
    // gives "/exter.shtml#1054"; one without the item gives the bare path, such as
    // "/api/coupon/obtain.json".
    const QString serviceType = QUrlQuery(url).queryItemValue(QStringLiteral("serviceType"));
    return serviceType.isEmpty() ? url.path() : url.path() + QStringLiteral("#") + serviceType;
}

// Counts, by what they ask for, the answers the client's shared network manager takes.
class TakenByKey {
public:
    TakenByKey()
    {
        // Counting starts here, so an instance has to be created before the requests it is to
        // follow are sent. The signal is emitted for failed replies as well, which means a refused
        // request also counts as answered. m_context ties the connection to this object's life:
        // the lambda uses this, and the connection goes when the member is destroyed.
        QObject::connect(platform::HttpEngine::networkAccessManager(), &QNetworkAccessManager::finished, &m_context,
                         [this](QNetworkReply* reply) { ++m_taken[keyOf(reply->request().url())]; });
    }
    // Whether every request the servers received asking for one of the keys has had its answer
    // (work queued to send one runs first).
    bool allAnswered(const QList<standin::HttpRequest>& received, const QSet<QString>& keys) const
    {
        testsupport::processEvents();
        // Received requests are counted anew at each call, since more may have come since the last
        // poll. With two requests under a key and one answer taken, the check fails; a key nobody
        // asked for compares 0 with 0 and holds.
        QMap<QString, int> sent;
        for (const standin::HttpRequest& request : received)
            ++sent[keyOf(request.url)];
        for (const QString& key : keys) {
            // The test is "fewer than" and not "unequal", because the manager may also take the
            // answer to a request sent before the given list begins. Such an extra answer must not
            // keep the wait from ending.
            if (m_taken.value(key) < sent.value(key))
                return false;
        }
        return true;
    }

private:
    QObject m_context;
    QMap<QString, int> m_taken;
};

// One case of the first test. The short rows are filled by position and the longer ones by field
// name, which C++ accepts just in the order of declaration, so moving a field here affects both
// kinds. A row must give either button or spot; when both are there, spot is used.
struct SendRow {
    const char* name;
    PageMaker make;
    QStringList texts; // typed into the page's inputs, top to bottom
    const char* button; // the title of the control that sends, unless `spot` finds it
    // What it sends: the path, and "#" and the service type of a service request; a control that
    // sends one of several requests (a toggle) lists them with "|".
    const char* request;
    bool loggedIn = true;
    SpotFinder spot = {};
    By by = By::Click;
    // What the user does on the loaded page before sending (a choice in a list, a swipe).
    std::function<void(platform::ViewController*)> prepare = {};
    // Null skips the check. Otherwise the text is looked for between the two clicks, while the
    // answer is still held back and the progress has no reason to go.
    const char* showing = nullptr; // the text of the progress shown while the answer is on its way
};

// Whether a progress view still covers a window (one fading out after the last answer too): a
// user waits for it to go before reaching for a control.
bool progressCovers()
{
    // All widgets of the application are searched and not just the page's children, because a
    // progress view may sit on the window or on another parent.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (qobject_cast<platform::ProgressHUD*>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

// A control that opens a page: what a double click on it opens.
struct OpenRow {
    // One case of the second test. The login state is applied before make runs, then come loading,
    // ready, the texts and finally spot, so spot may rely on everything before it.
    const char* name;
    PageMaker make;
    SpotFinder spot;
    // Compared through QObject::inherits, so it must be spelled as the meta-object names the
    // class, and a subclass of it counts too.
    const char* opens; // the class of the page it opens
    QStringList texts = {};
    By by = By::Click;
    // Whether the page is ready for the tap, beyond its loading (a position found).
    std::function<bool(platform::ViewController*)> ready = {};
    bool loggedIn = true;
};

// Runs the app's pages against local servers and writes every request those servers receive into
// one list. A test marks the list's size, acts, and then examines what came after the mark. open
// and sendSentinels turn "nothing more is coming" into something that can be waited for, so no
// step relies on a fixed delay.
class SendOnce : public ::testing::Test {
protected:
    SendOnce()
    {
        standin::PhotoApiStandIn::install(platformServers.platform);
        standin::HotlineApiStandIn::install(station.server, *station.station);
        standin::CouponApiStandIn::install(station.server, *station.station);
        standin::InvestigationApiStandIn::install(station.server, *station.station);
        standin::TravelApiStandIn::install(station.server, *station.station);
        standin::FeedbackApiStandIn::install(feedback);
        // The server has to listen before its base address is read and stored in the next
        // statement. EXPECT is used because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(feedback.listen());
        platform::UserDefaults::standardUserDefaults().setObject(feedback.baseUrl().toString(),
                                                                 RIVorizavuManager::BaseAddressKey);
        // Recording starts before any page exists, so the list has no gap at its beginning.
        // Requests are noted as they arrive, not when they are answered, which is why they can be
        // counted while the answers are held.
        for (standin::HttpServer* server : servers())
            QObject::connect(server, &standin::HttpServer::requestReceived, server,
                             [this](const standin::HttpRequest& request) { m_received.append(request); });
    }
    ~SendOnce() override
    {
        // The user defaults and the position source outlive the fixture, so both are put back for
        // the tests that run next. As this is the destructor, it happens also when an assertion
        // has ended the test body early.
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(RIVorizavuManager::BaseAddressKey);
        platform::PositionSource::setNmeaLogPath({});
    }

    // The recording, the holding of answers and the sentinels all go through this list. A server
    // added here is covered by all three, including the number of sentinels waited for.
    QList<standin::HttpServer*> servers()
    {
        return {&platformServers.platform, &platformServers.violations, &station.server, &feedback};
    }

    // Pushes the page and waits until what it asked for as it opened has come.
    void open(platform::ViewController* page)
    {
        // The counter and the mark below are taken before the push, since the page may send its
        // first requests while it is being pushed. Anything before the mark belongs to earlier
        // rows.
        TakenByKey loading;
        const qsizetype opened = allRequests().size();
        window.push(page);
        // Once these have arrived, so has what the page asked for until then; the answers may ask
        // for more (a list after its header), so the page has loaded when a round asks for nothing.
        const auto asked = [&] {
            // The sentinels are left out because the loop below sends new ones in each round; if
            // they counted, no two rounds would agree and the loop would not end.
            int count = 0;
            for (const standin::HttpRequest& request : allRequests().mid(opened))
                count += request.path != QLatin1String("/sentinel");
            return count;
        };
        // Starting from -1 forces at least one round. Suppose nothing has arrived at first: the
        // round begins with 0 and ends with the page's 2 requests answered. The next begins with
        // 2, and an answer has led to a third request. The one after begins and ends with 3, so
        // the page has loaded.
        for (int before = -1; before != asked();) {
            before = asked();
            sendSentinels();
            ASSERT_TRUE(testsupport::waitUntil([&] {
                const QList<standin::HttpRequest> received = allRequests().mid(opened);
                // The keys are gathered again at each poll, so a request that arrives during the
                // wait is waited for as well. The excluded paths matter: their answers do not pass
                // through the manager that TakenByKey listens to, and waiting for them would run
                // into the timeout.
                QSet<QString> keys;
                for (const standin::HttpRequest& request : received) {
                    // Pictures, web pages and map tiles come on managers of their own.
                    if (!request.path.startsWith(QLatin1String("/standin/"))
                        && !request.path.startsWith(QLatin1String("/mapapi"))
                        && request.path != QLatin1String("/sentinel"))
                        keys.insert(keyOf(request.url));
                }
                return loading.allAnswered(received, keys);
            })) << "the page loads";
        }
    }
    // Types the texts and lets the focus go, as a user who then reaches for the mouse.
    static void type(platform::ViewController* page, const QStringList& texts)
    {
        fill(page, texts);
        // A page may have focused a field by itself as it opened. Dropping that focus here gives
        // each row the same start, and rows that send with the return key set the focus again just
        // before sending.
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
    }

    // What both servers received, in the order it came.
    QList<standin::HttpRequest> allRequests() const { return m_received; }
    // A request to each server after the clicks: once they have arrived, so has whatever the
    // clicks sent before them.
    void sendSentinels()
    {
        // The mark keeps sentinels of earlier rounds out of the count. Without it the four from
        // the previous round would satisfy the wait at once, before the new ones had arrived.
        const qsizetype before = allRequests().size();
        for (const standin::HttpServer* server : servers()) {
            auto* sentinel = new platform::HttpOperation(
                QNetworkRequest(QUrl(server->baseUrl().toString() + QStringLiteral("/sentinel"))), "GET", {});
            sentinel->start(platform::HttpEngine::networkAccessManager());
        }
        // This waits for arrival and not for answers, so it also works while a gate holds back
        // every answer, as it does after the second click in the first test.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            int arrived = 0;
            for (const standin::HttpRequest& request : allRequests().mid(before))
                arrived += request.path == QLatin1String("/sentinel");
            return arrived == servers().size();
        }));
    }
    // The servers get a plain pointer to a gate owned by the caller. It has to be replaced, by
    // null or by another gate, before the caller's gate goes out of scope.
    void holdAnswers(standin::AnswerGate* gate)
    {
        for (standin::HttpServer* server : servers())
            server->holdAnswers(QStringLiteral("*"), gate);
    }

    featuretest::StandInServers platformServers;
    communitytest::Station station;
    standin::HttpServer feedback;
    // Declared after the servers and therefore destroyed before them, so the pages it holds are
    // gone while the servers they talk to still exist.
    featuretest::NavigationWindow window;
    // Grows over all rows of a test and is not cleared between them. Readers remember its size and
    // look at mid() from there, so clearing it in the middle of a row would make those marks
    // wrong.
    QList<standin::HttpRequest> m_received;
};

TEST_F(SendOnce, TwoClicksWhileTheAnswerIsHeldSendOneRequest)
{
    const SendRow rows[] = {
        {"photo comment", photoComments("880040"), {QStringLiteral("夜景真美")}, "发送", "/exter.shtml#1054"},
        {"photo detail comment", photoDetail("880001"), {QStringLiteral("江边的灯")}, "发送", "/exter.shtml#1054"},
        {"password change",
         scene("Mine", "ModifyPasswordViewController"),
         {QStringLiteral("123456"), QStringLiteral("abc456"), QStringLiteral("abc456")},
         "确定",
         "/civra-api-client-other/kqpe/civra/service/user/userinfomodify/encryptuserinfomodify"},
        {"nickname",
         scene("Mine", "ModifyNameViewController"),
         {QStringLiteral("江畔新名")},
         "确定",
         "/exter.shtml#1036"},
        {"age",
         scene("Mine", "ModifyAgeViewController"),
         {QStringLiteral("32")},
         "确定",
         "/civra-api-client-major/civra/service/user/updatePerInfo"},
        {"invitation code",
         scene("Mine", "AddCodeViewController"),
         {QStringLiteral("B8K3R")},
         "确定",
         "/civra-api-client-major/civra/service/user/updateinvitationcode"},
        {"registration",
         scene("Mine", "registerViewControllerID"),
         {QStringLiteral("13700000009"), QStringLiteral("4821"), QStringLiteral("新用户"), QStringLiteral("abc123"),
          QStringLiteral("abc123")},
         "注册",
         "/civra-api-client-other/kqpe/civra/service/user/mobileregister/encryptmobileregister",
         false},
        {"registration code",
         scene("Mine", "registerViewControllerID"),
         {QStringLiteral("13700000009")},
         "获取验证码",
         "/exter.shtml#1002",
         false},
        {"city login",
         scene("Mine", "LoginViewController"),
         {QStringLiteral("13900000001"), QStringLiteral("123456")},
         "登录",
         "/civra-api-client-major/kqpe/civra/service/personalcenter/mobilelogin/encryptlogin",
         false},
        {"product-line login",
         scene("MineProductLine", "LoginViewController"),
         {QStringLiteral("13900000001"), QStringLiteral("123456")},
         "登录",
         "/civra-api-client-major/kqpe/civra/service/personalcenter/mobilelogin/encryptlogin",
         false},
        {"simple registration",
         scene("MineProductLine", "SimpleRegisterViewController"),
         {QStringLiteral("13700000009"), QStringLiteral("888888")},
         "注册",
         "/civra-api-client-major/civra/service/user/simpleRegister",
         false},
        {"initial password",
         scene("MineProductLine", "SimpleRegisterViewController"),
         {QStringLiteral("13700000009")},
         "获取初始密码",
         "/civra-api-client-other/civra/service/getDefaultSms",
         false},
        {"password recovery",
         scene("Mine", "ForgetPasswordViewController"),
         {QStringLiteral("13900000001")},
         "找回密码",
         "/exter.shtml#1014",
         false},
        {"binding code",
         scene("Mine", "BindingViewControllerID"),
         {QStringLiteral("13900000001")},
         "获取验证码",
         "/civra-api-client-major/civra/service/user/isRegisterMobile",
         false},
        {"settings suggestion",
         scene("ZRQuenlowenSetting", "Suggest"),
         {QStringLiteral("夜间路况播报太吵")},
         "提交",
         "/exter.shtml#1006"},
        {.name = "community comment praise",
         .make = reportComments("5001"),
         .texts = {},
         .button = nullptr,
         .request = "/api/community/praise.json",
         .spot = inRow<QNCommentCell>(tableOf<QNAllCommentController>(), {0, 0},
                                      [](QNCommentCell* cell) { return cell->cellView()->likeButton(); })},
        {.name = "coupon fetch",
         .make = fetchCoupon("C101"),
         .texts = {},
         .button = "领取优惠券",
         .request = "/api/coupon/obtain.json",
         .showing = "正在领取..."},
        {.name = "survey vote",
         .make = registered("QNInvestigationVoteController", {{"investigation_id", QStringLiteral("301")}}),
         .texts = {},
         .button = nullptr,
         .request = "/api/investigation/vote.json",
         .spot = inRow<QNInvestigationVoteBtnCell>(tableOf<QNInvestigationVoteController>(),
                                                   {QNInvestigationVoteController::ButtonSection, 0},
                                                   [](QNInvestigationVoteBtnCell* cell) { return cell->voteButton(); }),
         .prepare =
             [](platform::ViewController* page) {
                 platform::TableView* table = static_cast<QNInvestigationVoteController*>(page)->tableView();
                 // The second option, row 1, is the one chosen, hence "more than 1" rows. The
                 // button finder waits for its own section later, but the options have to be there
                 // now.
                 ASSERT_TRUE(testsupport::waitUntil([&] {
                     return table->numberOfSections() > QNInvestigationVoteController::OptionsSection
                         && table->numberOfRowsInSection(QNInvestigationVoteController::OptionsSection) > 1;
                 }));
                 // The row is brought into view first, so that its cell can be fetched and
                 // clicked.
                 table->scrollToRowAtIndexPath({QNInvestigationVoteController::OptionsSection, 1},
                                               platform::TableView::ScrollPosition::None, false);
                 auto* option = qobject_cast<QNInvestigationVoteOptionCell*>(
                     table->cellForRowAtIndexPath({QNInvestigationVoteController::OptionsSection, 1}));
                 ASSERT_NE(option, nullptr);
                 option->tapArea()->click();
                 // Lets the choice take effect, including a reload of the table, before the row's
                 // spot finder looks up the vote button.
                 testsupport::processEvents();
             },
         .showing = "发送中..."},
        {.name = "hotline favourite",
         .make = registered("QNHotlineTableViewController"),
         .texts = {},
         .button = nullptr,
         .request = "/api/hotline/collection.json",
         .spot = inRow<QNHotlineCell>(tableOf<QNHotlineTableViewController>(), {0, 1},
                                      [](QNHotlineCell* cell) { return cell->collectBtn(); }),
         .showing = "正在收藏..."},
        {.name = "feedback form",
         .make = feedbackForm(),
         .texts = {QStringLiteral("路况播报"), QStringLiteral("夜间路况播报的声音太大了"),
                   QStringLiteral("13900000001")},
         .button = "提交",
         .request = "/jforum/opinion_sumbit",
         .prepare = presentedWithItsOwnBar,
         .showing = "正在处理..."},
        {.name = "feedback reply",
         .make = feedbackConversation(),
         .texts = {QStringLiteral("谢谢回复，已经好了")},
         .button = "提交",
         .request = "/jforum/opinion_sumbit",
         .prepare = presentedWithItsOwnBar,
         .showing = "正在处理..."},
        {.name = "photo praise",
         .make = photoDetail("880001"),
         .texts = {},
         .button = nullptr,
         .request = "/exter.shtml#1051|/exter.shtml#2002",
         .spot = widgetOf([](platform::ViewController* page) -> QWidget* {
             return static_cast<ZRRarUzudOvoPhotoDetailViewController*>(page)->praiseButton();
         })},
        {.name = "photo collection",
         .make = photoDetail("880001"),
         .texts = {},
         .button = nullptr,
         .request = "/exter.shtml#2006|/exter.shtml#2009",
         .spot = widgetOf([](platform::ViewController* page) -> QWidget* {
             return static_cast<ZRRarUzudOvoPhotoDetailViewController*>(page)->collectButton();
         })},
        {.name = "road report praise",
         .make = roadDetail(5010),
         .texts = {},
         .button = nullptr,
         .request = "/civra-api-client-other/civra/service/civraGeneralPraise",
         .spot = widgetOf([](platform::ViewController* page) -> QWidget* {
             return static_cast<ZRRoadConditionDetailViewController*>(page)->supportButton();
         }),
         .prepare = roadShown},
        {.name = "road report comment",
         .make = roadDetail(5010),
         .texts = {},
         .button = nullptr,
         .request = "/civra-api-client-other/civra/service/civraReleaseComment",
         .spot = widgetOf([](platform::ViewController* page) -> QWidget* {
             return static_cast<ZRRoadConditionDetailViewController*>(page)->confirmCommonButton();
         }),
         .prepare =
             [](platform::ViewController* page) {
                 auto* detail = static_cast<ZRRoadConditionDetailViewController*>(page);
                 // Comes first because the layout changes with the detail; the check of the
                 // comment bar below would otherwise look at a page that is about to be
                 // rearranged.
                 roadShown(page);
                 // The comment bar shows, unless a tap on the comments button put it away.
                 if (!detail->confirmCommonButton()->isVisible())
                     detail->inputCommonButton()->click();
                 testsupport::processEvents();
                 // The text is typed here and not through the row's texts, which are written
                 // before prepare runs. At that time the comment input may still be hidden, and
                 // fill passes over hidden inputs.
                 type(page, {QStringLiteral("已经通了")});
             }},
        {.name = "road report publishing",
         .make = [] { return new ZRRoadBroadcastPublishViewController; },
         .texts = {QStringLiteral("事故 向东 两车追尾")},
         .button = nullptr,
         .request = "/civra-api-client-other/civra/service/lbs/road/addRoadExpose",
         .spot = widgetOf([](platform::ViewController* page) -> QWidget* {
             return static_cast<ZRRoadBroadcastPublishViewController*>(page)->publishButton();
         })},
        {.name = "photo publishing",
         .make =
             [] {
                 auto* page = new ZRRarUzudOvoPhotoPublishViewController;
                 QImage image(64, 96, QImage::Format_RGB32);
                 // A new QImage has undefined pixels, so it is filled to give the upload a
                 // definite content. The test counts uploads and does not look at the picture.
                 image.fill(QColor(30, 120, 200));
                 page->setImage(image);
                 return page;
             },
         .texts = {},
         .button = nullptr,
         .request = "/uploadFile.action",
         .spot = widgetOf([](platform::ViewController* page) -> QWidget* {
             return static_cast<ZRRarUzudOvoPhotoPublishViewController*>(page)->publishButton();
         })},
        {.name = "registered car deletion",
         .make = carsPage(),
         .texts = {},
         .button = nullptr,
         .request = "/civra/service/personalcenter/pcrelevance/disableKeyGroup",
         .spot = widgetOf([](platform::ViewController* page) -> QWidget* {
             platform::TableViewCell* cell =
                 static_cast<ZRQueriesCarViewController*>(page)->queriesCarTableView()->cellForRowAtIndexPath({0, 0});
             // The delete button is there after the swipe made in prepare. If the cell or its
             // button is absent, null leads to an empty spot and the row fails at the assertion.
             return cell ? cell->deleteConfirmationButton() : nullptr;
         }),
         .prepare =
             [](platform::ViewController* page) {
                 // The swipe that shows the delete button.
                 platform::TableView* cars = static_cast<ZRQueriesCarViewController*>(page)->queriesCarTableView();
                 // The cars' violation answers reload the list (and end a swipe) as they come.
                 ASSERT_TRUE(testsupport::waitUntil([&] {
                     // The condition acts as well as checks: each poll swipes again, because a
                     // reload may have undone the previous swipe. The event turn that follows
                     // gives a waiting reload the chance to do so now, so the wait succeeds when
                     // the button has survived it.
                     cars->showDeleteConfirmation({0, 0});
                     testsupport::processEvents();
                     platform::TableViewCell* cell = cars->cellForRowAtIndexPath({0, 0});
                     return cell && cell->deleteConfirmationButton() && cell->deleteConfirmationButton()->isVisible();
                 }));
             }},
    };
    for (const SendRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Set for each row explicitly, as rows of both kinds follow one another and would
        // otherwise inherit the state the previous one left. It comes before make, so the page is
        // created and loaded in the right state.
        if (row.loggedIn)
            communitytest::Station::logIn();
        else
            communitytest::Station::logOut();
        platform::ViewController* page = row.make();
        ASSERT_NE(page, nullptr);
        open(page);
        type(page, row.texts);
        if (row.prepare)
            row.prepare(page);
        // Located last, after the texts and the prepare step, because both can move the control or
        // make it appear.
        const Spot spot = row.spot ? row.spot(page) : titled(row.button)(page);
        ASSERT_NE(spot.widget, nullptr);
        const WindowSpot shown = inWindow(spot);
        ASSERT_TRUE(testsupport::waitUntil([] { return !progressCovers(); }));
        if (row.by == By::Return) {
            // The user is in the field as a return sends.
            spot.widget->setFocus();
            testsupport::processEvents();
        }

        standin::AnswerGate held;
        // The gate is put in place after the page has loaded, since open waits for answers and
        // could not finish with them held.
        holdAnswers(&held);
        TakenByKey taken;
        // A toggle lists both of its requests so that a second click cannot slip through under the
        // other name. If the first click sends "/exter.shtml#1051" and the second
        // "/exter.shtml#2002", both are in the set and the count is 2.
        const QStringList listed = QString::fromLatin1(row.request).split(QLatin1Char('|'));
        const QSet<QString> keys(listed.cbegin(), listed.cend());
        const qsizetype before = allRequests().size();
        const auto sent = [&] {
            int count = 0;
            for (const standin::HttpRequest& request : allRequests().mid(before))
                count += keys.contains(keyOf(request.url));
            return count;
        };
        // Text for failure messages: everything received since the mark, including sentinels and
        // requests outside the expected keys, which shows what a control asked for instead.
        const auto asked = [&] {
            QStringList all;
            for (const standin::HttpRequest& request : allRequests().mid(before))
                all << keyOf(request.url);
            return all.join(QStringLiteral(", ")).toStdString();
        };
        send(shown, row.by);
        // The second click must come after the request is on its way, so its arrival is awaited
        // first. The answer is held, so the page cannot have moved on to its finished state in the
        // meantime.
        ASSERT_TRUE(testsupport::waitUntil([&] { return sent() >= 1; })) << "the tap sent nothing; asked: " << asked();
        testsupport::processEvents();
        if (row.showing) {
            EXPECT_TRUE(testsupport::shownHudTexts().contains(QString::fromUtf8(row.showing)))
                << testsupport::shownHudTexts().join(',').toStdString();
        }
        send(shown, row.by);
        // Anything the second click sent has arrived once this returns. That makes the absence of
        // a second request something the count below can show, without waiting for an arbitrary
        // time.
        sendSentinels();

        // Holding ends before the gate opens, so requests that the released answers lead to are
        // answered at once. It also takes the pointer to this row's gate away from the servers
        // before the gate goes out of scope.
        holdAnswers(nullptr);
        held.open();
        ASSERT_TRUE(testsupport::waitUntil([&] { return taken.allAnswered(allRequests().mid(before), keys); }));
        // Counted after the answers have come, so a request that was put off and sent again with
        // the answer is included. EXPECT lets the row finish its tidying up, and the remaining
        // rows still run.
        EXPECT_EQ(sent(), 1) << asked();
        // What the answer starts (a reload under the progress) ends before the user leaves.
        EXPECT_TRUE(testsupport::waitUntil([] { return !progressCovers(); }));

        // The user reads what the answer said (an alert) and leaves.
        for (QWidget* widget : QApplication::allWidgets()) {
            // An alert left open would cover the next row's page and take its clicks. Index 0
            // stands for the alert's first button.
            if (auto* alert = qobject_cast<platform::AlertView*>(widget); alert && alert->isVisible())
                alert->dismissWithClickedButtonIndex(0);
        }
        window.navigation->popToRootViewControllerAnimated(false);
        // Undoes presentedWithItsOwnBar for the next row; for rows that left the bar alone it
        // changes nothing.
        window.navigation->setNavigationBarHidden(false);
        testsupport::processEvents();
    }
}

// A push or pop slides while the second click comes: the click reaches nothing, and one page opens.
TEST_F(SendOnce, ADoubleClickOnAControlThatOpensAPageOpensOne)
{
    const QGeoCoordinate shop = mapKit(24.511, 118.116);
    const OpenRow rows[] = {
        {"registered car", carsPage(), tableRow(queriesCarTable, {0, 0}), "ZRCarWZInfoDetailViewController"},
        {"other car", carsPage(), titled("查询其他车辆"), "ZRViolationQueriesViewController"},
        {"road search from the return key",
         scene("ZRRoadCondition", "ZRAuthorityBroadcastViewControllerID"),
         widgetOf([](platform::ViewController* page) -> QWidget* {
             // The header is checked because it may not exist yet; null then ends as an empty spot
             // and a clear failure, not a crash.
             auto* roads = static_cast<ZRAuthorityBroadcastNewViewController*>(page);
             return roads->nearbyRoadConditionHeaderView() ? roads->nearbyRoadConditionHeaderView()->searchTextField()
                                                           : nullptr;
         }),
         "ZRAllRoadListViewController",
         {QStringLiteral("仙屿路")},
         By::Return},
        {"route kind",
         [shop] { return new QNMapHomeController(QStringLiteral("栖川书店"), shop); },
         widgetOf([](platform::ViewController* page) -> QWidget* {
             return static_cast<QNMapHomeController*>(page)->menuToolbar();
         }),
         "QNMapRouteLineController",
         {},
         By::Click,
         [](platform::ViewController* page) {
             // The toolbar is disabled until the page can offer a route, and a click on a disabled
             // toolbar would open nothing. The wait ends when it accepts input.
             return static_cast<QNMapHomeController*>(page)->menuToolbar()->isUserInteractionEnabled();
         }},
        {"violation query",
         violationForm(),
         titled("查询"),
         "ZRCarWZInfoDetailViewController",
         {QString(), QStringLiteral("d12345"), QStringLiteral("4821")}},
        {"hotline search item",
         registered("QNHotlineTableViewController"),
         rightBarItem,
         "QNHotlineSearchController",
         {},
         By::Click,
         [](platform::ViewController* page) {
             // The search offers the loaded directory.
             return static_cast<QNHotlineTableViewController*>(page)->tableView()->numberOfRowsInSection(0) > 0;
         }},
        {"travel list row", travelList(3), tableRow(tableOf<QNTravelListViewController>(), {0, 0}),
         "QNTravelContentDetailViewController"},
        {.name = "my coupons logged out",
         .make = [] { return new QNCouponHomeController; },
         .spot =
             [](platform::ViewController* page) {
                 QNCouponMenuView* menu = static_cast<QNCouponHomeController*>(page)->menuView();
                 // The menu is one widget, so the item is picked by position: three quarters
                 // across and halfway down. In a menu 320 wide and 50 high that is (240, 25), in
                 // the right half.
                 return Spot{menu, QPoint(menu->width() * 3 / 4, menu->height() / 2)};
             },
         .opens = "ZRLoginViewController",
         .loggedIn = false},
    };
    // Set before the first page is made, so that a page that asks for the position finds the log
    // in place. The fixture's destructor clears the path again.
    platform::PositionSource::setNmeaLogPath(QStringLiteral(CITYMEDIA_SOURCE_RESOURCES "/location/standin-drive.nmea"));
    for (const OpenRow& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.loggedIn)
            communitytest::Station::logIn();
        else
            communitytest::Station::logOut();
        platform::ViewController* page = row.make();
        ASSERT_NE(page, nullptr);
        open(page);
        if (row.ready) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return row.ready(page); }));
        }
        type(page, row.texts);
        const Spot spot = row.spot(page);
        ASSERT_NE(spot.widget, nullptr);
        const WindowSpot shown = inWindow(spot);
        ASSERT_TRUE(testsupport::waitUntil([] { return !progressCovers(); }));
        if (row.by == By::Return) {
            // type has taken the focus away, so the field gets it back here; the return key is
            // sent to the focused widget and not to the spot.
            spot.widget->setFocus();
            testsupport::processEvents();
        }
        // Counts through the whole stack and not just its top, because two pages of the same class
        // on top of each other would look right from above but give 2.
        const auto opened = [&] {
            int count = 0;
            for (platform::ViewController* shown : window.navigation->viewControllers())
                count += shown->inherits(row.opens);
            return count;
        };
        {
            // The slide waits for the clock.
            platform::ManualClock clock;
            // Animations follow the manual clock, which stands still until advance is called, so
            // the second click falls within the slide however fast the machine is. The driver is
            // declared after the clock it uses and is destroyed first. Both are gone before the
            // pop below.
            testsupport::ManualAnimationDriver animations(clock);
            send(shown, row.by);
            // The new page counts as soon as it is on the controller's stack, which happens before
            // its slide has moved.
            ASSERT_TRUE(testsupport::waitUntil([&] { return opened() >= 1; })) << "the tap opened nothing";
            send(shown, row.by);
            // Runs whatever the second click queued while the slide still stands at its beginning.
            testsupport::processEvents();
            animations.advance(600);
        }
        testsupport::processEvents();
        // Checked after the slide has ended, so a second push that was merely put off until then
        // would be counted too.
        EXPECT_EQ(opened(), 1);
        // The count alone would not show a click that opened some other page on top; the top of
        // the stack has to be the expected page as well.
        EXPECT_TRUE(window.top()->inherits(row.opens));

        window.navigation->popToRootViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

} // namespace sendonce
