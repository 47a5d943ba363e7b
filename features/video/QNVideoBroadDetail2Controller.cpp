/*
 * Runs the page of one live channel: it posts the channel id, turns the answer into a model, hands
 * the stream address to the page's player and lays the information block and the programme table
 * out below the picture. viewDidLoad() makes the page player before it sends the request, because
 * the accessors for the player, the bars and the coupon tip read through that object and give null
 * without it. The model stays empty until an accepted answer arrives, so the table, share and
 * coupon methods check for it first. Both the block and the table are made on first use and kept.
 */
#include "features/video/QNVideoBroadDetail2Controller.h"

#include "base/QNHUD.h"
#include "base/QNImageExtension.h"
#include "base/QNNetworkKindHint.h"
#include "features/account/QNUserTool.h"
#include "features/radio/QNMusicManager.h"
#include "features/video/QNVideoBottomVBar.h"
#include "features/radio/QNVideoCouponView.h"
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
    // An empty text gets an empty rectangle, so its label has no height and the parts below move
    // up. The measuring height of 1 << 20 is just large enough never to matter, and the width is
    // held at 1 or more.
    const QRect fitted = text.isEmpty()
        ? QRect()
        : metrics.boundingRect(QRect(0, 0, std::max(1, int(w)), 1 << 20), Qt::TextWordWrap, text);
    // Limits the label to the allowed number of lines: with a line spacing of 20 and a limit of 3,
    // a text that wraps to five lines measures about 100 but gets 60. The width is limited too,
    // since a single word longer than the line can measure wider than w.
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

QNVideoBroadDetail2Controller::~QNVideoBroadDetail2Controller() = default;

void QNVideoBroadDetail2Controller::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_pageName_vodBroadcastClick"));
    QWidget* page = view();
    platform::ViewColors::setBackgroundColor(page, QColor(0xee, 0xee, 0xee));
    QNMusicManager::sharedManager().stop();

    // Must exist before reloadDataSource(), whose answer reaches the player through headerView().
    m_pagePlayer = new QNVideoPagePlayer(this, this);
    m_pagePlayer->top()->button1()->hide();
    m_pagePlayer->setIsPlay(true);
    reloadDataSource();
    playCount();
    QNNetworkKindHint::show();
}

void QNVideoBroadDetail2Controller::setNavigationBarHidden(bool hidden)
{
    // A page outside a navigation controller has no bar to change, so the call then does nothing.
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
    // The pointer is null when the view never loaded, so it is checked here.
    if (m_pagePlayer)
        m_pagePlayer->hideFullScreenBars();
}

// --- requests ---------------------------------------------------------------------------

void QNVideoBroadDetail2Controller::reloadDataSource()
{
    QNHUD::showHudInView(this, view(), QStringLiteral("刷新数据..."));
    // The handlers capture this guarded pointer instead of the bare page, because an answer can
    // arrive after the page was deleted; the pointer then reads null.
    QPointer<QNVideoBroadDetail2Controller> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("video/live_detail")),
        {{QStringLiteral("channel_id"), m_channel_id}},
        [self](const QJsonObject& answer) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                // A refused answer brings back the bar that viewWillAppear() hid, then shows the
                // server's own text. The model is left as it was, and neither the block nor the
                // table is built on this path.
                self->setNavigationBarHidden(false);
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
                return;
            }
            const QJsonObject data = answer.value(QLatin1String("data")).toObject();
            if (platform::MoviePlayer* player = self->headerView()) {
                player->setContentURL(QUrl(QNJsonText::read(data, QLatin1String("live"))));
                player->play();
            }
            // The model has to be in place before setupData(), because centerView() builds the
            // block from it and the table takes its rows from it.
            self->m_model = QNVideoLiveDetailModel(data);
            self->setupData();
            self->tableView()->reloadData();
            if (platform::MoviePlayer* player = self->headerView())
                player->play();
            // Comes after reloadData(), so that the table already knows the row it is asked to
            // scroll to.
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
    // Both handlers are empty: the count is sent and forgotten, and a failure changes nothing on
    // the page.
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/play")),
                            {{QStringLiteral("id"), m_channel_id}, {QStringLiteral("type"), QStringLiteral("1")}}, {},
                            {});
}

void QNVideoBroadDetail2Controller::scrollToProgrammeOnAir()
{
    if (!m_model || !m_tableView)
        return;
    // A result of -1 means there is nothing to scroll to, and the table keeps its position.
    const int row = rowAtTopForProgrammeOnAir(*m_model);
    if (row >= 0) {
        m_tableView->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(row, 0),
                                            platform::TableView::ScrollPosition::Top, false);
    }
}

// --- the information block and the programmes -------------------------------------------

QWidget* QNVideoBroadDetail2Controller::centerView()
{
    // The block is built on the first call and reused afterwards, from the model held at that
    // moment, so m_model should be set before anyone calls this.
    if (m_centerView)
        return m_centerView;
    m_centerView = liveInfoBlock(view(), m_model.value_or(QNVideoLiveDetailModel()), this,
                                 [this](const QPointF& windowPoint) { clickedCoupon(windowPoint); });
    // liveInfoBlock() is static and returns just the block, so the button is found again by its
    // object name. The result is null for a channel without a coupon.
    m_couponButton = m_centerView->findChild<platform::Button*>(QStringLiteral("couponButton"));
    return m_centerView;
}

// Stacks the parts downwards, each placed from the bottom of the one above, so a title that wraps
// pushes everything else down and the block's height is known only at the end. It uses no page
// state, which lets QNVideoBroadDetailController build the same block. The tap connection is tied
// to context and ends when context is deleted, so couponTapped may capture that object.
QWidget* QNVideoBroadDetail2Controller::liveInfoBlock(QWidget* parent, const QNVideoLiveDetailModel& model,
                                                      QObject* context,
                                                      std::function<void(const QPointF&)> couponTapped)
{
    const double W = platform::Screen::mainScreen().width();
    auto* block = new QWidget(parent);
    // The label ends at 16 + W - 100 = W - 84 at most, which leaves 14 points before the coupon
    // button at W - 70. On a width of 375 that is 291 against 305.
    QLabel* programme = liveInfoLabel(block, model.program_name, 19, 3, 16, 12, W - 100);
    if (!model.coupon_id.isEmpty()) {
        auto* coupon = new platform::Button(block);
        coupon->setObjectName(QStringLiteral("couponButton"));
        platform::ViewFrame::setFrame(coupon, QRectF(W - 70, 8, 60, 26));
        coupon->setImage(QNImageExtension::imageWithName(QStringLiteral("btn_huiyuan")));
        coupon->setImage(QNImageExtension::imageWithName(QStringLiteral("btn_huiyuan-_press")),
                         platform::ControlState::Highlighted);
        coupon->setBackgroundColor(QColor(0xf8, 0xb8, 0x28));
        coupon->setCornerRadius(3);
        QObject::connect(coupon, &QAbstractButton::clicked, context, [couponTapped] {
            // clicked() carries no position, so the point is taken from the cursor and mapped into
            // the key window. Without a key window the handler gets the point (0, 0).
            QWidget* window = platform::Window::keyWindow();
            if (couponTapped)
                couponTapped(window ? QPointF(window->mapFromGlobal(QCursor::pos())) : QPointF());
        });
        coupon->show();
    }
    const QRectF programmeFrame = platform::ViewFrame::frame(programme);
    QLabel* channel = liveInfoLabel(block, model.channel_name, 14, 2, 16, programmeFrame.bottom() + 14, W - 100);
    const QRectF channelFrame = platform::ViewFrame::frame(channel);
    auto* plays = new platform::Button(block);
    const QRectF playsFrame(12, channelFrame.bottom() + 14, 60, 20);
    platform::ViewFrame::setFrame(plays, playsFrame);
    plays->setImage(QNImageExtension::imageWithName(QStringLiteral("list_bofangshu")));
    plays->setTitleColor(QColor(0x99, 0x99, 0x99));
    plays->setTitleFont(platform::systemFont(12));
    plays->setTitleEdgeInsets(platform::EdgeInsets{0, 5, 0, 0});
    plays->setTitle(model.plays);
    // The button serves only as a picture with a text beside it, so mouse events pass through it.
    plays->setAttribute(Qt::WA_TransparentForMouseEvents);
    plays->setObjectName(QStringLiteral("playsButton"));
    plays->show();
    auto* separator = new QWidget(block);
    const QRectF separatorFrame(10, playsFrame.bottom() + 12, W - 20, 0.5);
    // Widget sizes are whole numbers, so the line is given a height of 1, while separatorFrame
    // keeps the 0.5 that the block's height is worked out from.
    platform::ViewFrame::setFrame(separator, QRectF(separatorFrame.x(), separatorFrame.y(), separatorFrame.width(), 1));
    platform::ViewColors::setBackgroundColor(separator, QColor(0xce, 0xce, 0xce));
    separator->show();
    // With a programme label 24 high and a channel label 18 high, the labels end at 36 and 68, the
    // play count spans 82 to 102 and the line starts at 114, so the block is 114.5 high.
    platform::ViewFrame::setFrame(block, QRectF(0, 0, W, separatorFrame.bottom()));
    return block;
}

// With statuses 0, 0, 1, 0 the loop stops at i = 2 and returns 1. Starting at 1 keeps i - 1 from
// going negative. An empty list, or one where only the first programme is on air, gives -1.
int QNVideoBroadDetail2Controller::rowAtTopForProgrammeOnAir(const QNVideoLiveDetailModel& model)
{
    // The first programme on air from the second on: the one before it at the top.
    for (qsizetype i = 1; i < model.program_list.size(); ++i) {
        if (model.program_list.at(i).status.integerValue() == 1)
            return int(i - 1);
    }
    return -1;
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
    // The viewport is a widget of its own inside the scroll area, so it needs its own transparent
    // style for the page's grey to show through.
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    m_tableView->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; border: none; }"));
    return m_tableView;
}

void QNVideoBroadDetail2Controller::setupData()
{
    const double W = platform::Screen::mainScreen().width();
    QWidget* center = centerView();
    // For a QRect, y + height is the first line below it, while bottom() is one less: for y 20 and
    // height 234 that is 254 against 253. Without a picture the block starts at the top of the
    // page.
    const double centerTop = headView() ? oriRect().y() + oriRect().height() : 0;
    const QRectF centerFrame(0, centerTop, W, platform::ViewFrame::frame(center).height());
    platform::ViewFrame::setFrame(center, centerFrame);
    center->show();
    platform::TableView* table = tableView();
    // The table takes what is left of the page below the block, so the block's frame has to be
    // settled first.
    platform::ViewFrame::setFrame(table, QRectF(0, centerFrame.bottom(), W, view()->height() - centerFrame.bottom()));
    table->show();
    // The bars stay over the picture.
    if (top())
        top()->raise();
    if (bottom())
        bottom()->raise();
}

int QNVideoBroadDetail2Controller::numberOfRowsInSection(platform::TableView*, int)
{
    return m_model ? int(m_model->program_list.size()) : 0;
}

platform::TableViewCell* QNVideoBroadDetail2Controller::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                              const platform::IndexPath& indexPath)
{
    QNVideoProgramListCell* cell = QNVideoProgramListCell::cellWithTableView(tableView);
    // A row beyond the list leaves the cell without a new model instead of reading past the end;
    // heightForRowAtIndexPath() gives such a row a height of 0.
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

// --- the bars ---------------------------------------------------------------------------

bool QNVideoBroadDetail2Controller::videoDetailPlayBarTop(QNVideoDetailPlayBarTop* bar)
{
    // The bar reports a tap through its own view tag, which is read here and passed on as the
    // action.
    videoDetailPlayView(platform::ViewTag::tag(bar));
    return true;
}

void QNVideoBroadDetail2Controller::videoDetailPlayView(int tag)
{
    if (tag == 0) {
        // The player is dropped before the pop, while the page is still in place.
        if (m_pagePlayer)
            m_pagePlayer->dropPlayer();
        if (platform::NavigationController* navigation = navigationController())
            navigation->popViewControllerAnimated(true);
        return;
    }
    if (tag != 2)
        return;
    // Sharing needs a login. The current tap ends with the login request, and nothing is shared by
    // it.
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    if (!m_model)
        return;
    const QString text =
        QStringLiteral("我正通过@无线栖川 手机客户端观看《%1》").arg(m_model->program_name) + QNUserTool::shareUrl();
    // The title falls back to the channel's name when the programme has none.
    const QString title = m_model->program_name.isEmpty() ? m_model->channel_name : m_model->program_name;
    QNUserTool::shareBy(this, title, text, QVariant(platform::Bundle::mainBundle().primaryIcon()), QString(), 1, false);
}

// --- the coupon -------------------------------------------------------------------------

void QNVideoBroadDetail2Controller::clickedCoupon(const QPointF& windowPoint)
{
    if (!m_model || !m_pagePlayer)
        return;
    // The page player keeps the tip, which is why clickedCouponTip() finds it again through
    // couponView().
    m_pagePlayer->showCouponTip(windowPoint, m_model->coupon_pic, m_model->coupon_name, m_model->coupon_validity,
                                [this] { clickedCouponTip(); });
}

void QNVideoBroadDetail2Controller::clickedCouponTip()
{
    // The tip is taken away before the coupon opens. If it has already gone, the coupon still
    // opens as long as there is a model.
    if (QNVideoCouponView* tip = couponView())
        tip->removeFromSuperview();
    if (m_model)
        QNVideoCouponView::openCoupon(this, m_model->coupon_id, 0);
}
