/*
 * Runs a page around the shared player, which holds the choice of channel: the page's buttons act
 * on the player, and the player's data notice makes the page fetch details. viewDidLoad builds the
 * parts, registers for the notice and then starts playback. reloadDataSource posts the current
 * channel id, replaces m_model with the answer and calls refreshView; the table methods and the
 * coupon and share actions read that same model. Layout and drawing of the parts are mostly left
 * to QNAudioLiveLayout.
 */
#include "features/radio/QNMusicBroadController.h"

#include "base/QNHUD.h"
#include "base/QNNetworkKindHint.h"
#include "features/account/QNUserTool.h"
#include "features/radio/QNAudioLiveLayout.h"
#include "features/radio/QNMusicBase2Button.h"
#include "features/radio/QNMusicBigWidget.h"
#include "features/radio/QNMusicManager.h"
#include "features/radio/QNVideoCouponView.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/Window.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

#include <QCursor>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNMusicBroadController)

namespace {

// The channel id of the shared player's current item; empty when it has none.
QString currentLiveChannelId()
{
    // Read afresh at each call, so reloadDataSource can compare the id it asked for with the one
    // current when the answer comes.
    const QNMusicManager& manager = QNMusicManager::sharedManager();
    return manager.currentMusic ? manager.currentMusic->channel_id.text() : QString();
}

} // namespace

QNMusicBroadController::QNMusicBroadController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("音频播放"));
}

QNMusicBroadController::~QNMusicBroadController()
{
    // The tip is shown in the key window rather than in this page's view, so it is deleted here.
    // The guarded pointer is null if the tip has already gone, and deleting null does nothing.
    delete m_couponView.data();
}

double QNMusicBroadController::footerGap()
{
    return QNAudioLiveLayout::footerGap();
}

void QNMusicBroadController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    QWidget* root = view();
    root->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    root->setAttribute(Qt::WA_StyledBackground);
    m_model = QNAudioLive_detailModel();

    m_shareButton = QNAudioLiveLayout::addShareButton(this);
    connect(m_shareButton, &QAbstractButton::clicked, this, &QNMusicBroadController::shareAction);

    // These calls are made for their side effect: each getter builds its part on first use. All of
    // them come before layoutStack, which takes every part, including the centre button that
    // footerView makes.
    widget();
    headerView();
    tableView();
    footerView();
    layoutStack();

    QNNetworkKindHint::show();
    // Registered before the player is started below, so that a notice posted during that start is
    // not missed.
    platform::NotificationCenter::defaultCenter().addObserver(
        QNMusicManager::ChangeDataNotification, this, [this](const platform::Notification&) { receiveNotification(); });

    // Into live mode, playing; the data notice of play brings the first details.
    QNMusicManager& manager = QNMusicManager::sharedManager();
    // There are three ways in: from on-demand mode the live item is brought back, a live player
    // that is ready just plays, and one that is not ready is given its URL first.
    if (manager.flag == 1) {
        manager.replayLiveItem();
    } else if (manager.isPreparedToPlay()) {
        manager.play();
    } else {
        manager.playUrl();
    }
}

QNMusicBigWidget* QNMusicBroadController::widget()
{
    // The guarded pointer makes this build once and return the same dial afterwards; viewDidLoad's
    // call comes first in the normal course.
    if (!m_widget)
        m_widget = new QNMusicBigWidget(QRect(0, 0, platform::Screen::mainScreen().width(), 120), view());
    return m_widget;
}

QWidget* QNMusicBroadController::headerView()
{
    if (!m_headerView) {
        const QNAudioLiveLayout::HeaderStrip strip = QNAudioLiveLayout::makeHeaderStrip(view());
        m_headerView = strip.view;
        m_playsBtn = strip.playsBtn;
        m_couponBtn = strip.couponBtn;
        connect(m_couponBtn, &QAbstractButton::clicked, this, [this] {
            // The cursor is known in screen coordinates, while the tip grows from a point of the
            // key window, hence the mapping. Without a key window the point is (0, 0).
            QWidget* window = platform::Window::keyWindow();
            clickedCoupon(window ? QPointF(window->mapFromGlobal(QCursor::pos())) : QPointF());
        });
    }
    return m_headerView;
}

platform::TableView* QNMusicBroadController::tableView()
{
    if (!m_tableView)
        m_tableView = QNAudioLiveLayout::makeTable(view(), this, this);
    return m_tableView;
}

QWidget* QNMusicBroadController::footerView()
{
    if (m_footerView)
        return m_footerView;
    // The strip's own buttons hand their tag to clicked; the centre button is made apart and sends
    // tag 1 itself.
    const QNAudioLiveLayout::FooterStrip strip =
        QNAudioLiveLayout::makeFooterStrip(view(), [this](int tag) { clicked(tag); });
    m_footerView = strip.view;
    m_leftBtn = strip.leftBtn;
    m_rightBtn = strip.rightBtn;
    // The centre button reaches 10 points above the strip; it stands on the page so that
    // nothing clips it, placed with the strip.
    m_centerBtn = new QNMusicBase2Button(view());
    connect(m_centerBtn, &QAbstractButton::clicked, this, [this] { clicked(1); });
    return m_footerView;
}

void QNMusicBroadController::viewWillLayoutSubviews()
{
    layoutStack();
}

void QNMusicBroadController::layoutStack()
{
    // Covers a layout pass that comes before viewDidLoad has built the dial.
    if (!m_widget)
        return;
    QNAudioLiveLayout::layoutStack(this, m_widget, m_headerView, m_tableView, m_footerView, m_centerBtn);
}

void QNMusicBroadController::receiveNotification()
{
    reloadDataSource();
}

void QNMusicBroadController::reloadDataSource()
{
    // The id is kept by value for the whole request. If the user moves from channel A to B while
    // A's answer is under way, the ids differ on arrival and A's details are not shown under B.
    const QString channelId = currentLiveChannelId();
    if (channelId.isEmpty())
        return; // an item without a channel (an on-demand list made live) has no details
    QNHUD::showHudInView(this, view(), QStringLiteral("刷新数据..."));
    QPointer<QNMusicBroadController> self(this);
    // Answers come in any order: one for a channel that is no longer current, or for a page
    // that has gone, is dropped.
    auto current = [self, channelId] { return self && currentLiveChannelId() == channelId; };
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("audio/live_detail")), {{QStringLiteral("channel_id"), channelId}},
        [self, current](const QJsonObject& answer) {
            // A dropped answer touches neither the HUD nor the model.
            if (!current())
                return;
            QNHUD::hideHud(self);
            // A refused answer shows the server's own text and keeps the details already on the
            // page.
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
                return;
            }
            // The model is replaced before the refresh, because the table asks this object for its
            // rows and cells and they are read from m_model.
            self->m_model = QNAudioLive_detailModel(answer.value(QLatin1String("data")).toObject());
            self->refreshView();
        },
        [self, current](const platform::Error&) {
            // The same test as for an answer: an error for a channel already left gives no hint.
            if (!current())
                return;
            QNHUD::hideHud(self);
            QNHUD::showHint(QNUserTool::userDesp());
        });
}

void QNMusicBroadController::refreshView()
{
    // Hands over the model with the header parts and the table. It asks the server for nothing, so
    // it can be called again whenever m_model changes.
    QNAudioLiveLayout::showDetail(m_model, {m_headerView, m_playsBtn, m_couponBtn}, m_tableView);
}

void QNMusicBroadController::clicked(int tag)
{
    QNMusicManager& manager = QNMusicManager::sharedManager();
    switch (tag) {
    case 0: manager.previous(); break;
    case 2: manager.next(); break;
    case 1:
        // The choice follows the player's state at the moment of the tap, not what the button
        // shows, so a change made by the media keys is taken into account.
        if (manager.isPlay)
            manager.pause();
        else
            manager.play();
        break;
    default: break;
    }
}

void QNMusicBroadController::shareAction()
{
    // Sharing ends here for a user who is not logged in; after the login the button has to be
    // tapped again.
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    // The programme name comes from the last details accepted, and the share address is put
    // straight after the closing mark.
    const QString text = QStringLiteral("我正通过@无线栖川 手机客户端观看《%1》").arg(m_model.program_name.text())
        + QNUserTool::shareUrl();
    QNUserTool::shareBy(this, m_model.program_name, text, QVariant(platform::Bundle::mainBundle().primaryIcon()),
                        QString(), 1, false);
}

void QNMusicBroadController::playCount()
{
    QNAudioLiveLayout::postPlayCount(currentLiveChannelId());
}

int QNMusicBroadController::numberOfRowsInSection(platform::TableView*, int)
{
    // The count comes from the model alone, so a new model must be followed by refreshView, or the
    // table and the programme list disagree.
    return int(m_model.program_list.size());
}

platform::TableViewCell* QNMusicBroadController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                       const platform::IndexPath& indexPath)
{
    return QNAudioLiveLayout::programmeCell(tableView, m_model, indexPath);
}

std::optional<double> QNMusicBroadController::heightForRowAtIndexPath(platform::TableView*,
                                                                      const platform::IndexPath& indexPath)
{
    return QNAudioLiveLayout::programmeHeight(m_model, indexPath);
}

void QNMusicBroadController::clickedCoupon(const QPointF& windowPoint)
{
    // At most one tip of this page exists at a time: a second tap on the coupon button replaces
    // the first tip.
    delete m_couponView.data();
    m_couponView = QNVideoCouponView::showInKeyWindow(windowPoint, m_model.coupon_pic, m_model.coupon_name,
                                                      m_model.coupon_validity);
    // The tip may be null, and connecting from a null sender must be avoided.
    if (m_couponView)
        connect(m_couponView, &platform::Control::touchUpInside, this, &QNMusicBroadController::clickedCouponTip);
}

void QNMusicBroadController::clickedCouponTip()
{
    // The tip is taken off the window before the coupon opens, so it does not stay above what
    // opens.
    if (m_couponView)
        m_couponView->removeFromSuperview();
    QNVideoCouponView::openCoupon(this, m_model.coupon_id.text(), 0);
}
