#include "features/video/QNVideoBroadDetail2Controller.h"

#include "app/QNPageFactory.h"
#include "base/QNHUD.h"
#include "base/QNImageExtension.h"
#include "base/QNNetworkKindHint.h"
#include "features/account/QNUserTool.h"
#include "features/radio/QNMusicManager.h"
#include "features/video/QNVideoBottomVBar.h"
#include "features/video/QNVideoCouponView.h"
#include "features/video/QNVideoDetailPlayBarBottom.h"
#include "features/video/QNVideoDetailPlayBarTop.h"
#include "features/video/QNVideoProgramListCell.h"
#include "features/video/QNVideoTopVBar.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/AnalyticsService.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/MoviePlayer.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/Slider.h"
#include "platform/TableView.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNJsonText.h"
#include "services/station/QNNetworkEngine.h"

#include <QCursor>
#include <QFontMetrics>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVideoBroadDetail2Controller)

namespace {

// A label of the information block: width w, sized to fit at most lines lines.
QLabel* liveInfoLabel(QWidget* parent, const QString& text, int fontSize, int lines, double x, double y, double w)
{
    auto* label = new QLabel(text, parent);
    label->setFont(platform::systemFont(fontSize));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    const QFontMetrics metrics(label->font());
    const QRect fitted = text.isEmpty()
        ? QRect()
        : metrics.boundingRect(QRect(0, 0, std::max(1, int(w)), 1 << 20), Qt::TextWordWrap, text);
    const double height = std::min<double>(fitted.height(), lines * metrics.lineSpacing());
    platform::ViewFrame::setFrame(label, QRectF(x, y, std::min<double>(fitted.width(), w), height));
    label->show();
    return label;
}

} // namespace

QNVideoBroadDetail2Controller::QNVideoBroadDetail2Controller(QObject* parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("视频播放"));
}

QNVideoBroadDetail2Controller::~QNVideoBroadDetail2Controller()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (m_headerView)
        m_headerView->stop();
    // What the page put on the window goes with it.
    delete m_topVBar.data();
    delete m_bottomVBar.data();
    delete m_couponView.data();
    if (m_isFul) {
        delete m_headView.data();
        if (m_headerView)
            delete m_headerView->view();
    }
}

void QNVideoBroadDetail2Controller::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_pageName_vodBroadcastClick"));
    QWidget* page = view();
    platform::ViewColors::setBackgroundColor(page, QColor(0xee, 0xee, 0xee));
    QNMusicManager::sharedManager().stop();

    m_headerView = new platform::MoviePlayer(this);
    m_headerView->view()->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_headerView->setScalingMode(platform::MoviePlayer::ScalingMode::AspectFit);

    const int W = platform::Screen::mainScreen().width();
    m_oriRect = QRect(0, 20, W, W * 9 / 16);
    m_headView = new QWidget(page);
    m_headView->setGeometry(m_oriRect);
    m_headView->show();
    platform::MoviePlayerView* picture = m_headerView->view();
    picture->setParent(page);
    picture->setGeometry(m_oriRect);
    m_headerView->stop();
    picture->show();

    m_loading = new platform::ActivityIndicatorView(platform::ActivityIndicatorView::Style::White, picture);
    m_loading->setGeometry(picture->rect());
    m_loading->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_loading->startAnimating();

    auto* tap = new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer*) { tapAction(); }, this);
    tap->addToView(m_headView);

    m_top = new QNVideoDetailPlayBarTop(page);
    m_top->button1()->hide();
    m_top->setGeometry(0, m_headView->y(), page->width(), 40);
    m_top->setDelegate(this);
    m_top->show();

    m_bottom = new QNVideoDetailPlayBarBottom(page);
    m_bottom->setGeometry(0, m_oriRect.y() + m_oriRect.height() - 40, page->width(), 40);
    m_bottom->setDelegate(this);
    m_bottom->button1()->setEnabled(false);
    m_bottom->show();

    m_isPlay = true;
    reloadDataSource();
    playCount();
    QNNetworkKindHint::show();
    platform::NotificationCenter::defaultCenter().addObserver(
        platform::MoviePlayer::LoadStateDidChangeNotification, this,
        [this](const platform::Notification&) { receiveNotificationLading(); });

    const int H = platform::Screen::mainScreen().height();
    QWidget* window = platform::Window::keyWindow();
    if (!window)
        return; // nowhere to show full screen
    m_bottomVBar = new QNVideoBottomVBar(QRect(0, 0, 40, H), window);
    m_topVBar = new QNVideoTopVBar(QRect(W - 40, 0, 40, H), window);
    m_bottomVBar->setDelegate(this);
    m_topVBar->setDelegate(this);
    m_bottomVBar->hide();
    m_topVBar->hide();
}

void QNVideoBroadDetail2Controller::setNavigationBarHidden(bool hidden)
{
    if (platform::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(hidden, false);
}

void QNVideoBroadDetail2Controller::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    setNavigationBarHidden(true);
}

void QNVideoBroadDetail2Controller::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    setNavigationBarHidden(false);
    hideFullScreenBars();
}

void QNVideoBroadDetail2Controller::hideFullScreenBars()
{
    if (m_topVBar)
        m_topVBar->hide();
    if (m_bottomVBar)
        m_bottomVBar->hide();
}

// --- requests ---------------------------------------------------------------------------

void QNVideoBroadDetail2Controller::reloadDataSource()
{
    QNHUD::showHudInView(this, view(), QStringLiteral("刷新数据..."));
    QPointer<QNVideoBroadDetail2Controller> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("video/live_detail")),
        {{QStringLiteral("channel_id"), m_channel_id}},
        [self](const QJsonObject& answer) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                self->setNavigationBarHidden(false);
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
                return;
            }
            const QJsonObject data = answer.value(QLatin1String("data")).toObject();
            if (self->m_headerView) {
                self->m_headerView->setContentURL(QUrl(QNJsonText::read(data, QLatin1String("live"))));
                self->m_headerView->play();
            }
            self->m_model = QNVideoLiveDetailModel(data);
            self->setupData();
            self->tableView()->reloadData();
            if (self->m_headerView)
                self->m_headerView->play();
            self->scrollToProgrammeOnAir();
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            self->setNavigationBarHidden(false);
            QNHUD::hideHud(self);
            QNHUD::showHint(QNUserTool::userDesp());
        });
}

void QNVideoBroadDetail2Controller::playCount()
{
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/play")),
                            {{QStringLiteral("id"), m_channel_id}, {QStringLiteral("type"), QStringLiteral("1")}}, {},
                            {});
}

void QNVideoBroadDetail2Controller::scrollToProgrammeOnAir()
{
    if (!m_model || !m_tableView)
        return;
    // The first programme on air from the second on: the one before it at the top.
    for (qsizetype i = 1; i < m_model->program_list.size(); ++i) {
        if (m_model->program_list.at(i).status.integerValue() == 1) {
            m_tableView->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(int(i - 1), 0),
                                                platform::TableView::ScrollPosition::Top, false);
            return;
        }
    }
}

// --- the information block and the programmes -------------------------------------------

QWidget* QNVideoBroadDetail2Controller::centerView()
{
    if (m_centerView)
        return m_centerView;
    const double W = platform::Screen::mainScreen().width();
    m_centerView = new QWidget(view());
    const QNVideoLiveDetailModel model = m_model.value_or(QNVideoLiveDetailModel());
    QLabel* programme = liveInfoLabel(m_centerView, model.program_name, 19, 3, 16, 12, W - 100);
    if (!model.coupon_id.isEmpty()) {
        m_couponButton = new platform::Button(m_centerView);
        platform::ViewFrame::setFrame(m_couponButton, QRectF(W - 70, 8, 60, 26));
        m_couponButton->setImage(QNImageExtension::imageWithName(QStringLiteral("btn_huiyuan")));
        m_couponButton->setImage(QNImageExtension::imageWithName(QStringLiteral("btn_huiyuan-_press")),
                                 platform::ControlState::Highlighted);
        m_couponButton->setBackgroundColor(QColor(0xf8, 0xb8, 0x28));
        m_couponButton->setCornerRadius(3);
        connect(m_couponButton, &QAbstractButton::clicked, this, [this] {
            QWidget* window = platform::Window::keyWindow();
            clickedCoupon(window ? QPointF(window->mapFromGlobal(QCursor::pos())) : QPointF());
        });
        m_couponButton->show();
    }
    const QRectF programmeFrame = platform::ViewFrame::frame(programme);
    QLabel* channel = liveInfoLabel(m_centerView, model.channel_name, 14, 2, 16, programmeFrame.bottom() + 14, W - 100);
    const QRectF channelFrame = platform::ViewFrame::frame(channel);
    auto* plays = new platform::Button(m_centerView);
    const QRectF playsFrame(12, channelFrame.bottom() + 14, 60, 20);
    platform::ViewFrame::setFrame(plays, playsFrame);
    plays->setImage(QNImageExtension::imageWithName(QStringLiteral("list_bofangshu")));
    plays->setTitleColor(QColor(0x99, 0x99, 0x99));
    plays->setTitleFont(platform::systemFont(12));
    plays->setTitleEdgeInsets(platform::EdgeInsets{0, 5, 0, 0});
    plays->setTitle(model.plays);
    plays->setAttribute(Qt::WA_TransparentForMouseEvents);
    plays->setObjectName(QStringLiteral("playsButton"));
    plays->show();
    auto* separator = new QWidget(m_centerView);
    const QRectF separatorFrame(10, playsFrame.bottom() + 12, W - 20, 0.5);
    platform::ViewFrame::setFrame(separator, QRectF(separatorFrame.x(), separatorFrame.y(), separatorFrame.width(), 1));
    platform::ViewColors::setBackgroundColor(separator, QColor(0xce, 0xce, 0xce));
    separator->show();
    platform::ViewFrame::setFrame(m_centerView, QRectF(0, 0, W, separatorFrame.bottom()));
    return m_centerView;
}

platform::TableView* QNVideoBroadDetail2Controller::tableView()
{
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setAllowsSelection(false);
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setBounces(false);
    m_tableView->setContentInset(platform::EdgeInsets{5, 0, 5, 0});
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    m_tableView->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; border: none; }"));
    return m_tableView;
}

void QNVideoBroadDetail2Controller::setupData()
{
    const double W = platform::Screen::mainScreen().width();
    QWidget* center = centerView();
    const double top = m_headView ? m_oriRect.y() + m_oriRect.height() : 0;
    const QRectF centerFrame(0, top, W, platform::ViewFrame::frame(center).height());
    platform::ViewFrame::setFrame(center, centerFrame);
    center->show();
    platform::TableView* table = tableView();
    platform::ViewFrame::setFrame(table, QRectF(0, centerFrame.bottom(), W, view()->height() - centerFrame.bottom()));
    table->show();
    // The bars stay over the picture.
    if (m_top)
        m_top->raise();
    if (m_bottom)
        m_bottom->raise();
}

int QNVideoBroadDetail2Controller::numberOfRowsInSection(platform::TableView*, int)
{
    return m_model ? int(m_model->program_list.size()) : 0;
}

platform::TableViewCell* QNVideoBroadDetail2Controller::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                              const platform::IndexPath& indexPath)
{
    QNVideoProgramListCell* cell = QNVideoProgramListCell::cellWithTableView(tableView);
    if (m_model && indexPath.row < m_model->program_list.size())
        cell->setModel(m_model->program_list.at(indexPath.row));
    return cell;
}

std::optional<double> QNVideoBroadDetail2Controller::heightForRowAtIndexPath(platform::TableView*,
                                                                             const platform::IndexPath& indexPath)
{
    if (!m_model || indexPath.row >= m_model->program_list.size())
        return 0;
    return QNVideoProgramListCell::heightWithContent(m_model->program_list.at(indexPath.row));
}

// --- playing ----------------------------------------------------------------------------

void QNVideoBroadDetail2Controller::resumePlaying()
{
    m_isPlay = true;
    if (m_headerView)
        m_headerView->play();
    if (m_bottom)
        m_bottom->playState(true);
}

void QNVideoBroadDetail2Controller::receiveNotificationLading()
{
    // Whichever player changed: the spinner stops and full screen may begin.
    if (m_loading)
        m_loading->stopAnimating();
    if (m_bottom && m_bottom->button1())
        m_bottom->button1()->setEnabled(true);
}

void QNVideoBroadDetail2Controller::tapAction()
{
    if (m_top)
        m_top->setHidden(!m_top->isHidden());
    if (m_bottom)
        m_bottom->setHidden(!m_bottom->isHidden());
    if (m_isFul) {
        if (m_topVBar && m_top)
            m_topVBar->setHidden(m_top->isHidden());
        if (m_bottomVBar && m_bottom)
            m_bottomVBar->setHidden(m_bottom->isHidden());
    }
    if (!m_isPlay)
        resumePlaying();
}

bool QNVideoBroadDetail2Controller::videoDetailPlayBarTop(QNVideoDetailPlayBarTop* bar)
{
    videoDetailPlayView(platform::ViewTag::tag(bar));
    return true;
}

void QNVideoBroadDetail2Controller::videoDetailPlayView(int tag)
{
    if (tag == 0) {
        if (m_headerView) {
            m_headerView->stop();
            m_headerView->deleteLater();
            m_headerView = nullptr;
        }
        if (platform::NavigationController* navigation = navigationController())
            navigation->popViewControllerAnimated(true);
        return;
    }
    if (tag != 2)
        return;
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    if (!m_model)
        return;
    const QString text =
        QStringLiteral("我正通过@无线栖川 手机客户端观看《%1》").arg(m_model->program_name) + QNUserTool::shareUrl();
    const QString title = m_model->program_name.isEmpty() ? m_model->channel_name : m_model->program_name;
    QNUserTool::shareBy(this, title, text, QVariant(platform::Bundle::mainBundle().primaryIcon()), QString(), 1, false);
}

void QNVideoBroadDetail2Controller::togglePlay()
{
    m_isPlay = !m_isPlay;
    if (!m_headerView)
        return;
    if (m_isPlay)
        m_headerView->play();
    else
        m_headerView->pause();
}

bool QNVideoBroadDetail2Controller::videoDetailPlayBarBottom(QNVideoDetailPlayBarBottom* bar)
{
    if (platform::ViewTag::tag(bar) == 0) {
        togglePlay();
        return true;
    }
    if (m_isFul)
        cannelFull();
    else
        enterFull();
    return true;
}

bool QNVideoBroadDetail2Controller::videoDetailPlayBarBottomSlider(float value)
{
    if (m_headerView)
        m_headerView->setCurrentPlaybackTime(double(value) * m_headerView->duration());
    return true;
}

bool QNVideoBroadDetail2Controller::videoTopVBar(QNVideoTopVBar*)
{
    hideFullScreenBars();
    cannelFull();
    return true;
}

bool QNVideoBroadDetail2Controller::videoBottomVBar(QNVideoBottomVBar* bar)
{
    switch (bar->flag()) {
    case 0:
        togglePlay();
        if (m_bottom)
            m_bottom->button()->setSelected(m_isPlay);
        break;
    case 1:
        hideFullScreenBars();
        cannelFull();
        break;
    case 2:
        if (m_headerView)
            m_headerView->setCurrentPlaybackTime(double(bar->slider()->value()) * m_headerView->duration());
        break;
    default: break;
    }
    return true;
}

// --- full screen ------------------------------------------------------------------------

void QNVideoBroadDetail2Controller::enterFull()
{
    QWidget* window = platform::Window::keyWindow();
    if (!m_headerView || !window)
        return;
    m_isFul = true;
    resumePlaying();
    QPointer<QNVideoBroadDetail2Controller> self(this);
    m_headerView->view()->turnOntoWindow(window, FullScreenSeconds, {m_headView}, [self, window](bool) {
        if (!self || !self->m_isFul)
            return;
        for (QWidget* bar : {static_cast<QWidget*>(self->m_bottomVBar), static_cast<QWidget*>(self->m_topVBar)}) {
            if (!bar)
                continue;
            bar->setParent(window);
            bar->show();
            bar->raise();
        }
    });
}

void QNVideoBroadDetail2Controller::cannelFull()
{
    if (!m_headerView)
        return;
    m_isFul = false;
    QPointer<QNVideoBroadDetail2Controller> self(this);
    m_headerView->view()->turnBackInto(view(), m_oriRect, FullScreenSeconds, {m_headView}, [self](bool) {
        if (!self || self->m_isFul)
            return;
        for (QWidget* bar : {static_cast<QWidget*>(self->m_top), static_cast<QWidget*>(self->m_bottom)}) {
            if (bar)
                bar->raise();
        }
    });
}

// --- the coupon -------------------------------------------------------------------------

void QNVideoBroadDetail2Controller::clickedCoupon(const QPointF& windowPoint)
{
    if (!m_model || !platform::Window::keyWindow())
        return;
    delete m_couponView.data();
    m_couponView = QNVideoCouponView::showInKeyWindow(windowPoint, m_model->coupon_pic, m_model->coupon_name,
                                                      m_model->coupon_validity);
    connect(m_couponView, &platform::Control::touchUpInside, this, &QNVideoBroadDetail2Controller::clickedCouponTip);
}

void QNVideoBroadDetail2Controller::clickedCouponTip()
{
    if (m_couponView)
        m_couponView->removeFromSuperview();
    if (!m_model)
        return;
    platform::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    navigation->pushViewController(QNPageFactory::makePage(QStringLiteral("QNCouponDetailController"), {},
                                                           {{QStringLiteral("coupon_id"), m_model->coupon_id}}),
                                   true);
}
