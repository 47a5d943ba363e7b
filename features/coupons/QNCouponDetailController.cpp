/*
 * Loads one coupon by its id and shows it as a single table row above a bar with the fetch button.
 * Each load posts the request, stores the answer as the model, reloads the table, sets the button
 * from the status and queues a measure of the description page. That measure runs in a hidden web
 * view; its height is added to the row, and the table is reloaded once more. The model is an empty
 * optional until the first answer, so the actions that use it test it first. The fetch button
 * pushes a second page, whose result code decides between reloading, telling the opener and
 * leaving.
 */
#include "features/coupons/QNCouponDetailController.h"

#include "app/QNPageFactory.h"
#include "base/QNBarButtonItemExtension.h"
#include "base/QNColorTools.h"
#include "base/QNContactTool.h"
#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "features/coupons/QNCouponDetailCell.h"
#include "features/coupons/QNCouponDetailControllerDelegate.h"
#include "features/coupons/QNCouponViews.h"
#include "features/coupons/QNFetchCouponController.h"
#include "platform/AnalyticsService.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/Dispatch.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/WebView.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNCouponDetailController)

namespace qncoupondetailcontroller {

// Takes plain ASCII hex strings such as "#f7f7f7", which fromLatin1() converts without loss.
QColor color(const char* text)
{
    return QNColorTools::colorWithHexString(QString::fromLatin1(text));
}

} // namespace qncoupondetailcontroller

using qncoupondetailcontroller::color;

QNCouponDetailController::QNCouponDetailController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(Title);
}

QNCouponDetailController::~QNCouponDetailController()
{
    // The id stays at -1 until viewDidLoad() registers the observer, so a page that never loaded
    // its view has nothing to remove.
    if (m_observer >= 0)
        platform::NotificationCenter::defaultCenter().removeObserver(m_observer);
}

platform::TableView* QNCouponDetailController::tableView()
{
    if (!m_tableView) {
        m_tableView = QNCouponViews::table(view(), this, this);
    }
    return m_tableView;
}

platform::Button* QNCouponDetailController::bottomButton()
{
    // Called for its side effect: the button is built together with the bar, so asking for the bar
    // first makes sure the pointer is set.
    bottomView();
    return m_bottomButton;
}

QWidget* QNCouponDetailController::bottomView()
{
    if (!m_bottomView) {
        m_bottomView = new QWidget(view());
        m_bottomView->setAutoFillBackground(true);
        platform::ViewColors::setBackgroundColor(m_bottomView, color("#f7f7f7"));
        m_bottomButton = new platform::Button(m_bottomView);
        // The layout code centres the button with the same 120 and 36, so change them in both
        // places.
        m_bottomButton->resize(120, 36);
        m_bottomButton->setTitleFont(platform::systemFont(16));
        m_bottomButton->setTitleColor(Qt::white);
        m_bottomButton->setCornerRadius(3);
        // Stays disabled until an answer with status 0 arrives, so there is nothing to tap while
        // the first load runs.
        m_bottomButton->setEnabled(false);
        connect(m_bottomButton, &platform::Button::pressed, this,
                [this] { m_bottomButton->setBackgroundColor(color("#D96060")); });
        // The release colour is the one applyState() gives for status 0, the only state in which
        // the button is enabled.
        connect(m_bottomButton, &platform::Button::released, this,
                [this] { m_bottomButton->setBackgroundColor(color("#F97070")); });
        connect(m_bottomButton, &platform::Button::clicked, this, [this] { fetchCoupon(); });
    }
    return m_bottomView;
}

void QNCouponDetailController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), color("#eeeeee"));
    setTitle(Title);
    navigationItem()->setRightBarButtonItem(QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_share_normal"), QStringLiteral("titlebar_icon_share_pressed"), this,
        [this] { share(); }));
    // The table and the bar are both created here, before the layout call: that method tests only
    // the table pointer and then uses the bar and its button as well.
    tableView()->show();
    bottomView()->show();
    viewDidLayoutSubviews();
    reloadDataSource();
    // On the reload notification, pages above this one are popped before the data is loaded again.
    // The handler holds a QPointer and does nothing once the page is gone.
    QPointer<QNCouponDetailController> self(this);
    m_observer = platform::NotificationCenter::defaultCenter().addObserver(
        ReloadNotification, this, [self](const platform::Notification&) {
            if (!self)
                return;
            if (platform::NavigationController* navigation = self->navigationController())
                navigation->popToViewController(self, true);
            self->reloadDataSource();
        });
}

void QNCouponDetailController::viewDidLayoutSubviews()
{
    QNBaseViewController::viewDidLayoutSubviews();
    // Layout can be asked for before viewDidLoad() has built the views; there is nothing to place
    // then.
    if (!m_tableView)
        return;
    const int width = view()->width();
    // On a screen and view 375 wide and 667 high the bar is 44 high and starts at y 623, with the
    // button at x 127, y 4. From a screen width of 414 the bar is 49 high.
    const int barHeight = platform::Screen::mainScreen().width() >= 414 ? 49 : 44;
    m_bottomView->setGeometry(0, view()->height() - barHeight, width, barHeight);
    m_bottomButton->move((width - 120) / 2, (barHeight - 36) / 2);
    // Leaves a gap of 8 above the bar, so the 667 high view gives a table of 615. The lower bound
    // of 0 keeps a very small view from producing a negative height.
    m_tableView->setGeometry(0, 0, width, std::max(0, view()->height() - barHeight - 8));
}

void QNCouponDetailController::viewWillAppear(bool animated)
{
    QNBaseViewController::viewWillAppear(animated);
    // Remembered here so that viewDidDisappear() still has the navigation controller to work on
    // after the page has left its stack.
    m_navigation = navigationController();
}

void QNCouponDetailController::viewDidDisappear(bool animated)
{
    QNBaseViewController::viewDidDisappear(animated);
    // Taken off the stack: an opener that keeps its bar hidden gets it hidden again.
    if (m_up == 1 && m_navigation && !m_navigation->viewControllers().contains(this))
        m_navigation->setNavigationBarHidden(true, false);
}

void QNCouponDetailController::reloadDataSource()
{
    // Without an id no request is sent; the page keeps whatever it showed before.
    if (m_coupon_id.isEmpty()) {
        QNHUD::showHint(QStringLiteral("无优惠券ID"));
        return;
    }
    QNHUD::showHudInView(this, view(), QStringLiteral("刷新数据..."));
    QNCouponViews::postForPage(
        this, QStringLiteral("coupon/content_detail"),
        {{QStringLiteral("user_id"), QNUserTool::user_ID()}, {QStringLiteral("coupon_id"), m_coupon_id}},
        [this](const QJsonObject& answer) { answered(answer.value(QLatin1String("data")).toObject()); });
}

// The model is stored first because the table reload, the analytics event and applyState() all
// read it. A "data" value that is missing or no object arrives here as an empty object.
void QNCouponDetailController::answered(const QJsonObject& data)
{
    m_couponModel = QNCouponDetailModel(data);
    // The row is laid out with the height of the previous measure, 0 on the first load, and
    // corrected when the new measure ends.
    tableView()->reloadData();
    if (!m_couponModel->title().isEmpty())
        platform::AnalyticsService::shared().event(
            QStringLiteral("E_C_pageName_mainCouponClick"),
            {{QStringLiteral("A_mainCoupon_pageName_couponName"), m_couponModel->title()}});
    QPointer<QNCouponDetailController> self(this);
    // The measure is queued instead of run in place, and the QPointer covers the page being
    // destroyed before its turn comes.
    platform::dispatchMain([self] {
        if (self)
            self->startMeasure();
    });
    applyState();
}

// Reads the model without testing it, so it may be called only after answered() has stored one.
void QNCouponDetailController::applyState()
{
    const int status = m_couponModel->statusCode();
    platform::Button* button = bottomButton();
    button->setTitle(QNCouponDetailModel::stateWord(status));
    button->setBackgroundColor(status == 0 ? color("#F97070") : color("#b2b2b2"));
    button->setEnabled(status == 0);
}

void QNCouponDetailController::startMeasure()
{
    // A newer measure replaces an older one, whose view goes with its pending wait.
    if (m_cdWebView)
        m_cdWebView->deleteLater();
    // Placed at y 3000 to keep it out of sight. The width matters because text wraps by it: a 375
    // wide screen gives 335. The height is kept at 20 because scrollHeight never reports less than
    // the viewport, so a tall view would hide a short page's real height.
    const int w = platform::Screen::mainScreen().width();
    auto* web = new platform::WebView(view());
    web->setGeometry(8, 3000, w - 40, 20);
    web->setDelegate(this);
    web->show();
    // Set before the load starts, since webViewDidFinishLoad() accepts only the view stored here.
    m_cdWebView = web;
    web->loadRequest(QUrl(m_couponModel ? m_couponModel->content() : QString()));
}

void QNCouponDetailController::webViewDidFinishLoad(platform::WebView* webView)
{
    // A late finish from a replaced view ends here and cannot overwrite the newer height.
    if (webView != m_cdWebView)
        return;
    QPointer<QNCouponDetailController> self(this);
    QPointer<platform::WebView> measured(webView);
    // Waits a little after the load before measuring. Either object may go, or a newer measure may
    // start, during the wait, so everything is tested again.
    platform::dispatchAfter(100, webView, [self, measured] {
        if (!self || !measured || measured != self->m_cdWebView)
            return;
        // With the delegate cleared, a further finish of the same view cannot start a second
        // measure.
        measured->setDelegate(nullptr);
        measured->evaluateJavaScript(QStringLiteral("document.documentElement.scrollHeight"),
                                     [self, measured](const QVariant& height) {
                                         // The script's answer comes through a callback, so the
                                         // same question is asked a third time.
                                         if (!self || measured != self->m_cdWebView)
                                             return;
                                         // An answer that is not a number becomes 0, which leaves
                                         // the row at its own content height.
                                         self->m_couponWebViewHeight = height.toDouble();
                                         measured->deleteLater();
                                         self->tableView()->reloadData();
                                     });
    });
}

// There is one row even before the first answer; the cell and the height function are then given
// an empty optional.
int QNCouponDetailController::numberOfRowsInSection(platform::TableView*, int)
{
    return 1;
}

platform::TableViewCell* QNCouponDetailController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                         const platform::IndexPath&)
{
    auto* cell = qobject_cast<QNCouponDetailCell*>(
        tableView->dequeueReusableCellWithIdentifier(QNCouponDetailCell::ReuseIdentifier));
    if (!cell)
        cell = new QNCouponDetailCell;
    cell->setDelegate(this);
    cell->setCouponWebViewHeight(m_couponWebViewHeight);
    cell->setData(m_couponModel);
    return cell;
}

std::optional<double> QNCouponDetailController::heightForRowAtIndexPath(platform::TableView*,
                                                                        const platform::IndexPath&)
{
    // For example, content of 300 gives a 300 high row at first, and 750 once the description has
    // been measured at 450.
    return QNCouponDetailCell::heightWithContent(m_couponModel) + m_couponWebViewHeight;
}

void QNCouponDetailController::couponDetailCellCall(QNCouponDetailCell*)
{
    if (m_couponModel)
        QNContactTool::call(m_couponModel->tel());
}

void QNCouponDetailController::couponDetailCellDaohang(QNCouponDetailCell*)
{
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_pageName_couponLocationClick"));
    // The route is opened even without a model, with an empty address and no position.
    QNCouponViews::openShopRoute(this, m_couponModel ? m_couponModel->add() : QString(),
                                 m_couponModel ? m_couponModel->position() : std::nullopt);
}

void QNCouponDetailController::showAllShop(QNCouponDetailCell*)
{
    if (navigationController())
        navigationController()->pushViewController(
            QNPageFactory::makePage(QStringLiteral("QNCouponShopListController"), {},
                                    {{QStringLiteral("coupon_id"), m_coupon_id}}),
            true);
}

void QNCouponDetailController::share()
{
    // Sharing stops at the login page and is not resumed from here; the user taps again
    // afterwards.
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    if (!m_couponModel)
        return;
    // The share address is appended after arg() has run, so percent signs in it are not taken for
    // placeholders.
    const QString text =
        QStringLiteral("我正在使用%1@无线栖川 优惠劵，好东西要与好朋友分享").arg(m_couponModel->title())
        + QNUserTool::shareUrl();
    const QImage picture = platform::ImageLoader::shared().imageFromCache(QUrl(m_couponModel->pic_url()));
    QNUserTool::shareBy(this, m_couponModel->title(), text, picture.isNull() ? QVariant() : QVariant(picture),
                        QString(), 0, true);
}

void QNCouponDetailController::fetchCoupon()
{
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    // Both conditions are tested before the page is created, so none is left over without a stack
    // to take it.
    if (!m_couponModel || !navigationController())
        return;
    auto* fetch = new QNFetchCouponController;
    fetch->setCouponModel(*m_couponModel);
    QPointer<QNCouponDetailController> self(this);
    fetch->setDelegate([self](int code) {
        if (self)
            self->fetchCouponController(code);
    });
    navigationController()->pushViewController(fetch, true);
}

// Code 1 keeps this page and only refreshes it. For other codes a listening opener decides alone,
// and the steps below it serve openers that do not listen.
void QNCouponDetailController::fetchCouponController(int code)
{
    if (code == 1) {
        reloadDataSource();
        return;
    }
    if (auto* listener = dynamic_cast<QNCouponDetailControllerDelegate*>(m_delegate.data())) {
        listener->couponDetailController(this);
        return;
    }
    platform::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    if (code == 0) {
        navigation->popViewControllerAnimated(true);
        return;
    }
    // Popping may destroy this page and its members, so the opener is copied to a local first. The
    // home page then goes onto the opener's own stack; if the opener has gone, the pop is all that
    // happens.
    QPointer<platform::ViewController> opener = m_delegate;
    navigation->popViewControllerAnimated(false);
    if (opener && opener->navigationController())
        opener->navigationController()->pushViewController(
            QNPageFactory::makePage(QStringLiteral("QNCouponHomeController")), false);
}
