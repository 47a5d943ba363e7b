/*
 * Drives a live channel page around m_channel_id and m_model. Picking a channel on the dial stores
 * its id and requests the detail; an accepted answer replaces the model, and refreshView() redraws
 * the strip, list and centre button from it. The footer buttons all pass through clicked(), which
 * moves the dial or toggles the sound tool and posts the play state. The play flags carry
 * decisions from a tap or a request over to the answer that arrives later.
 */
#include "features/audio/QNAudioBroadDetailController.h"

#include "base/QNHUD.h"
#include "base/QNNetworkKindHint.h"
#include "features/account/QNUserTool.h"
#include "features/radio/QNAudioTools.h"
#include "features/radio/QNAudioWidget.h"
#include "features/radio/QNBasePlayButton.h"
#include "features/radio/QNVideoCouponView.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"
#include "platform/TableView.h"
#include "platform/Window.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

#include <QCursor>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNAudioBroadDetailController)

QNAudioBroadDetailController::QNAudioBroadDetailController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("音频播放"));
}

QNAudioBroadDetailController::~QNAudioBroadDetailController()
{
    // The tip is shown in the key window, so the page removes it itself. The pointer reads null
    // once the tip is gone, and deleting null does nothing.
    delete m_couponView.data();
}

void QNAudioBroadDetailController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    QWidget* root = view();
    root->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    // A QWidget subclass may not paint a style sheet background without this attribute.
    root->setAttribute(Qt::WA_StyledBackground);
    m_model = QNAudioLive_detailModel();
    // This has to be settled before widget() and reloadDataSource(), which both hand the id on.
    if (m_channel_id.isEmpty())
        m_channel_id = DefaultChannelId;

    m_shareButton = QNAudioLiveLayout::addShareButton(this);
    connect(m_shareButton, &QAbstractButton::clicked, this, &QNAudioBroadDetailController::shareAction);

    // The parts are built before the layout pass that positions them and before the request whose
    // answer fills them. refreshView() uses m_centerBtn without a check, so footerView() must have
    // run by then.
    widget();
    headerView();
    tableView();
    footerView();
    viewWillLayoutSubviews();
    reloadDataSource();
    QNNetworkKindHint::show();
}

QNAudioWidget* QNAudioBroadDetailController::widget()
{
    if (!m_widget) {
        m_widget = new QNAudioWidget(QRect(), view());
        m_widget->setChannel_id(m_channel_id);
        // The dial keeps this handler, so it holds the page weakly and does nothing once the page
        // is gone.
        QPointer<QNAudioBroadDetailController> self(this);
        m_widget->setFetchData([self](const QNAudioLive_recomModel& channel) {
            if (!self)
                return;
            self->m_channel_id = channel.channel_id.text();
            self->reloadDataSource();
        });
    }
    return m_widget;
}

QWidget* QNAudioBroadDetailController::headerView()
{
    if (!m_header.view) {
        m_header = QNAudioLiveLayout::makeHeaderStrip(view());
        m_header.couponBtn->setProperty("tag", 3);
        connect(m_header.couponBtn, &QAbstractButton::clicked, this, [this] {
            // The clicked signal carries no position, so the cursor's is taken and mapped into the
            // key window, the coordinates clickedCoupon() expects. Without a key window the point
            // is (0, 0).
            QWidget* window = platform::Window::keyWindow();
            clickedCoupon(window ? QPointF(window->mapFromGlobal(QCursor::pos())) : QPointF());
        });
    }
    return m_header.view;
}

platform::TableView* QNAudioBroadDetailController::tableView()
{
    if (!m_tableView)
        m_tableView = QNAudioLiveLayout::makeTable(view(), this, this);
    return m_tableView;
}

QWidget* QNAudioBroadDetailController::footerView()
{
    if (m_footer.view)
        return m_footer.view;
    m_footer = QNAudioLiveLayout::makeFooterStrip(view(), [this](int tag) { clicked(tag); });
    // Over the strip's top edge, so that nothing clips it.
    m_centerBtn = new QNBasePlayButton(QRect(), view());
    // The button reports its play state back through basePlayButton(), which keeps m_isPlay in
    // step with it.
    m_centerBtn->setDelegate(this);
    m_centerBtn->setFlag(1);
    QNBasePlayButton::setImagePair(*m_centerBtn, QStringLiteral("button_play"));
    connect(m_centerBtn, &QAbstractButton::clicked, this, [this] { clicked(1); });
    return m_footer.view;
}

void QNAudioBroadDetailController::viewWillLayoutSubviews()
{
    // The dial is the first part built, so a layout pass that comes before it is skipped.
    if (m_widget)
        QNAudioLiveLayout::layoutStack(this, m_widget, m_header.view, m_tableView, m_footer.view, m_centerBtn);
}

void QNAudioBroadDetailController::reloadDataSource()
{
    // Each request arms the play counter again, whether or not its answer is accepted; the next
    // play from the centre button sends it and clears the flag.
    m_isFirst = true;
    QNHUD::showHudInView(this, view(), QStringLiteral("刷新数据..."));
    // The answer can arrive after the page is closed, so both handlers test this weak pointer
    // before touching any member.
    QPointer<QNAudioBroadDetailController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("audio/live_detail")),
        {{QStringLiteral("channel_id"), m_channel_id}},
        [self](const QJsonObject& answer) {
            if (!self)
                return;
            // The progress display goes away before the answer is judged, so a refused answer does
            // not leave it up.
            QNHUD::hideHud(self);
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
                return;
            }
            self->m_model = QNAudioLive_detailModel(answer.value(QLatin1String("data")).toObject());
            self->refreshView();
            // Only the first accepted detail starts the sound by itself; later channel changes
            // just redraw. A refused answer leaves the flag false, so the next accepted one still
            // starts the channel. This comes after refreshView(), which clears m_isPlay and would
            // otherwise undo the state posted here. m_isFirst is left alone, so this automatic
            // start sends no play count.
            if (!self->m_isFir) {
                self->m_isFir = true;
                QNAudioTools::sharedAudioTools().playWithUrl2(self->m_model.live);
                self->postPlayState(true); // the centre button's call sets isPlay
            }
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            QNHUD::showHint(QNUserTool::userDesp());
        });
}

void QNAudioBroadDetailController::postPlayState(bool playing)
{
    // The notifications carry the state as text, "1" for playing and "0" for stopped.
    const QString state = QString::number(int(playing));
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    center.post(QNBasePlayButton::Notification, state);
    center.post(QStringLiteral("QNAudioPlayerSmallWidget2"), state);
}

void QNAudioBroadDetailController::refreshView()
{
    QNAudioLiveLayout::showDetail(m_model, m_header, m_tableView);
    // The flag is good for one redraw: after previous or next, m_isPlay and the button image stay
    // as they were, and the redraw after that resets them to stopped unless the flag was set
    // again.
    if (m_isSL) {
        m_isSL = false;
        return;
    }
    m_isPlay = false;
    QNBasePlayButton::setImagePair(*m_centerBtn, QStringLiteral("button_play"));
}

void QNAudioBroadDetailController::clicked(int tag)
{
    switch (tag) {
    case 0:
        widget()->prev();
        m_isSL = true;
        break;
    case 2:
        widget()->next();
        m_isSL = true;
        break;
    case 1:
        // The flag flips first, and everything below follows the new value. From stopped, a tap
        // posts "1", sends the count if it is still due and plays m_model.live; the next tap posts
        // "0" and stops the sound tool.
        m_isPlay = !m_isPlay;
        postPlayState(m_isPlay);
        if (m_isPlay) {
            if (m_isFirst) {
                m_isFirst = false;
                playCount();
            }
            QNAudioTools::sharedAudioTools().playWithUrl2(m_model.live);
        } else {
            QNAudioTools::sharedAudioTools().stop();
        }
        break;
    default: break;
    }
}

void QNAudioBroadDetailController::basePlayButton(bool playing)
{
    // Only the flag is stored. Posting the state from here would send the notification round again
    // to the button that has just reported it.
    m_isPlay = playing;
}

void QNAudioBroadDetailController::playCount()
{
    QNAudioLiveLayout::postPlayCount(m_channel_id);
}

void QNAudioBroadDetailController::clickedCoupon(const QPointF& windowPoint)
{
    // A tip still open is removed first, so the page has at most one at a time.
    delete m_couponView.data();
    m_couponView = QNVideoCouponView::showInKeyWindow(windowPoint, m_model.coupon_pic, m_model.coupon_name,
                                                      m_model.coupon_validity);
    // The tip is made anew for each tap on the coupon button, so its signal is connected here each
    // time.
    if (m_couponView)
        connect(m_couponView, &platform::Control::touchUpInside, this, &QNAudioBroadDetailController::clickedCouponTip);
}

void QNAudioBroadDetailController::clickedCouponTip()
{
    if (m_couponView)
        m_couponView->removeFromSuperview();
    // The id is read from the current model, so after a channel change the tap opens the coupon of
    // the detail loaded last.
    QNVideoCouponView::openCoupon(this, m_model.coupon_id.text(), 0);
}

void QNAudioBroadDetailController::shareAction()
{
    const QString text = QStringLiteral("我正通过@无线栖川 手机客户端观看《%1》").arg(m_model.program_name.text())
        + QNUserTool::shareUrl();
    QNUserTool::shareBy(this, m_model.program_name, text, QVariant(platform::Bundle::mainBundle().primaryIcon()),
                        QString(), 1, false);
}

// Fills the page from a built-in channel instead of a server answer and passes it through the same
// refreshView(). It neither starts the sound nor changes m_isFir.
void QNAudioBroadDetailController::reloadDataSourceTest()
{
    m_isFirst = true;
    QNHUD::showHudInView(this, view(), QStringLiteral("刷新数据..."));
    QNAudioLive_detailModel sample;
    sample.channel_id = QStringLiteral("1");
    sample.channel_name = QStringLiteral("channel_name");
    sample.channel_code = QStringLiteral("100");
    sample.channel_type = QStringLiteral("1");
    sample.live = QStringLiteral("http://radio.example.com/live/1/playlist.m3u8");
    sample.pic = QStringLiteral("http://radio.example.com/images/1.png");
    sample.program_id = QStringLiteral("0b5e8f3a9c2d4e61a7f0c3b2d1e4f5a6");
    sample.program_name = QStringLiteral("早间新闻");
    sample.setPlays(QStringLiteral("56789"));
    sample.coupon_id = QStringLiteral("c41d8cd98f00b204e9800998ecf8427e");
    sample.coupon_name = QStringLiteral("栖川酒家招牌菜八折");
    sample.coupon_pic = QStringLiteral("http://coupon.example.com/images/dish.png");
    sample.coupon_validity = QStringLiteral("有效期2015-01-01至2015-05-01");
    for (int i = 0; i < 13; ++i) {
        QNAudioProgramListModel programme;
        programme.name = QStringLiteral("早间新闻-%1").arg(i);
        programme.time = QStringLiteral("08:00");
        // Of the 13 programmes, only the one at index 2 gets status "1", which gives the list one
        // row that differs from the rest.
        programme.status = i == 2 ? QStringLiteral("1") : QStringLiteral("0");
        sample.program_list.append(programme);
    }
    m_model = sample;
    refreshView();
}

int QNAudioBroadDetailController::numberOfRowsInSection(platform::TableView*, int)
{
    // Row count, cells and heights all come from m_model, so the model has to be replaced before
    // the table is refreshed, as reloadDataSource() does.
    return int(m_model.program_list.size());
}

platform::TableViewCell* QNAudioBroadDetailController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                             const platform::IndexPath& indexPath)
{
    return QNAudioLiveLayout::programmeCell(tableView, m_model, indexPath);
}

std::optional<double> QNAudioBroadDetailController::heightForRowAtIndexPath(platform::TableView*,
                                                                            const platform::IndexPath& indexPath)
{
    return QNAudioLiveLayout::programmeHeight(m_model, indexPath);
}
