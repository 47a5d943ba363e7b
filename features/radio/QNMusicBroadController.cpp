#include "features/radio/QNMusicBroadController.h"

#include "base/QNColorTools.h"
#include "base/QNHUD.h"
#include "base/QNImageExtension.h"
#include "base/QNNetworkKindHint.h"
#include "features/account/QNUserTool.h"
#include "features/radio/QNAudioLive_detailCell.h"
#include "features/radio/QNMusicBase2Button.h"
#include "features/radio/QNMusicBigWidget.h"
#include "features/radio/QNMusicManager.h"
#include "platform/BarButtonItem.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNMusicBroadController)

namespace {

QWidget* liveSeparatorLine(QWidget* parent, const QRect& frame)
{
    auto* line = new QWidget(parent);
    line->setGeometry(frame);
    line->setStyleSheet(QStringLiteral("background: #d0dbde;"));
    return line;
}

// The channel id of the shared player's current item; empty when it has none.
QString currentLiveChannelId()
{
    const QNMusicManager& manager = QNMusicManager::sharedManager();
    return manager.currentMusic ? manager.currentMusic->channel_id.text() : QString();
}

} // namespace

QNMusicBroadController::QNMusicBroadController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("音频播放"));
}

QNMusicBroadController::~QNMusicBroadController() = default;

double QNMusicBroadController::footerGap()
{
    return (platform::Screen::mainScreen().width() - 175) / 4.0;
}

void QNMusicBroadController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    QWidget* root = view();
    root->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    root->setAttribute(Qt::WA_StyledBackground);
    m_model = QNAudioLive_detailModel();

    auto* container = new QWidget;
    container->resize(44, 44);
    m_shareButton = new platform::Button(container);
    m_shareButton->setImage(QNImageExtension::imageWithName(QStringLiteral("titlebar_icon_share_normal")));
    m_shareButton->setImage(QNImageExtension::imageWithName(QStringLiteral("titlebar_icon_share_pressed")),
                            platform::ControlState::Highlighted);
    m_shareButton->setGeometry(10, 0, 44, 44);
    connect(m_shareButton, &QAbstractButton::clicked, this, &QNMusicBroadController::shareAction);
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(container, this));

    widget();
    headerView();
    tableView();
    footerView();
    layoutStack();

    QNNetworkKindHint::show();
    platform::NotificationCenter::defaultCenter().addObserver(
        QNMusicManager::ChangeDataNotification, this, [this](const platform::Notification&) { receiveNotification(); });

    // Into live mode, playing; the data notice of play brings the first details.
    QNMusicManager& manager = QNMusicManager::sharedManager();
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
    if (!m_widget)
        m_widget = new QNMusicBigWidget(QRect(0, 0, platform::Screen::mainScreen().width(), 120), view());
    return m_widget;
}

QWidget* QNMusicBroadController::headerView()
{
    if (m_headerView)
        return m_headerView;
    const int width = platform::Screen::mainScreen().width();
    m_headerView = new QWidget(view());
    m_playsBtn = new platform::Button(m_headerView);
    m_playsBtn->setGeometry(10, 5, width - 85, 34);
    m_playsBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("icon_shoutingrenshu")));
    m_playsBtn->setTitleFont(platform::systemFont(14));
    m_playsBtn->setTitleColor(QColor(0xaa, 0xaa, 0xaa));
    m_playsBtn->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Left);
    m_playsBtn->setTitleEdgeInsets(platform::EdgeInsets{0, 5, 0, 0});
    m_playsBtn->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_couponBtn = new platform::Button(m_headerView);
    m_couponBtn->setGeometry(m_playsBtn->geometry().right() + 1 + 5, 5, 60, 34);
    m_couponBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("btn_huiyuan")));
    m_couponBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("btn_huiyuan-_press")),
                          platform::ControlState::Highlighted);
    m_couponBtn->hide();
    // Its tap opens the floating coupon tip, which the coupon pages bring.

    liveSeparatorLine(m_headerView, QRect(10, 43, width - 20, 1));
    return m_headerView;
}

platform::TableView* QNMusicBroadController::tableView()
{
    if (m_tableView)
        return m_tableView;
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setAllowsSelection(false); // rows do nothing when touched
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setContentInset(platform::EdgeInsets{10, 0, 10, 0});
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    return m_tableView;
}

QWidget* QNMusicBroadController::footerView()
{
    if (m_footerView)
        return m_footerView;
    const int width = platform::Screen::mainScreen().width();
    const double x = footerGap();
    m_footerView = new QWidget(view());
    liveSeparatorLine(m_footerView, QRect(10, 0, width - 20, 1));

    auto stepButton = [this](const QString& normal, const QString& pressed, int tag) {
        auto* button = new platform::Button(m_footerView);
        button->setImage(QNImageExtension::imageWithName(normal));
        button->setImage(QNImageExtension::imageWithName(pressed), platform::ControlState::Highlighted);
        button->setImage(QNImageExtension::imageWithName(pressed), platform::ControlState::Selected);
        connect(button, &QAbstractButton::clicked, this, [this, tag] { clicked(tag); });
        return button;
    };
    m_leftBtn = stepButton(QStringLiteral("retreat_normal"), QStringLiteral("retreat_press"), 0);
    m_leftBtn->setGeometry(QRectF(x, 10, 50, 50).toRect());
    // The centre button reaches 10 points above the strip; it stands on the page so that
    // nothing clips it, placed with the strip.
    m_centerBtn = new QNMusicBase2Button(view());
    connect(m_centerBtn, &QAbstractButton::clicked, this, [this] { clicked(1); });
    m_rightBtn = stepButton(QStringLiteral("forward_normal"), QStringLiteral("forward_press"), 2);
    // Left margin x, then each button x after the right edge of the one before.
    m_rightBtn->setGeometry(QRectF(x + (x + (x + 50)) + 80, 10, 50, 50).toRect());
    return m_footerView;
}

void QNMusicBroadController::viewWillLayoutSubviews()
{
    layoutStack();
}

void QNMusicBroadController::layoutStack()
{
    if (!m_widget)
        return;
    // Below the navigation bar: dial 120, strip 44, the table takes the rest, buttons 70.
    const int top =
        navigationController() ? platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight : 0;
    const int width = view()->width();
    const int height = view()->height();
    m_widget->setGeometry(0, top, width, 120);
    m_headerView->setGeometry(0, top + 120, width, 44);
    m_footerView->setGeometry(0, height - 70, width, 70);
    m_tableView->setGeometry(0, top + 164, width, std::max(0, height - 70 - top - 164));
    const double x = footerGap();
    m_centerBtn->setGeometry(QRectF(x + x + 50, m_footerView->y() - 10, 80, 80).toRect());
    m_centerBtn->raise();
}

void QNMusicBroadController::receiveNotification()
{
    reloadDataSource();
}

void QNMusicBroadController::reloadDataSource()
{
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
            if (!current())
                return;
            QNHUD::hideHud(self);
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
                return;
            }
            self->m_model = QNAudioLive_detailModel(answer.value(QLatin1String("data")).toObject());
            self->refreshView();
        },
        [self, current](const platform::Error&) {
            if (!current())
                return;
            QNHUD::hideHud(self);
            QNHUD::showHint(QNUserTool::userDesp());
        });
}

void QNMusicBroadController::refreshView()
{
    m_couponBtn->setVisible(!m_model.coupon_id.isEmpty());
    m_playsBtn->setTitle(QStringLiteral("共有%1人收听").arg(m_model.plays()));
    m_tableView->reloadData();
    // The first programme on air from the second row on: the row before it at the top.
    for (qsizetype i = 1; i < m_model.program_list.size(); ++i) {
        if (m_model.program_list.at(i).status.integerValue() == 1) {
            m_tableView->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(int(i - 1), 0),
                                                platform::TableView::ScrollPosition::Top, true);
            break;
        }
    }
}

void QNMusicBroadController::clicked(int tag)
{
    QNMusicManager& manager = QNMusicManager::sharedManager();
    switch (tag) {
    case 0: manager.previous(); break;
    case 2: manager.next(); break;
    case 1:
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
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    const QString text = QStringLiteral("我正通过@无线栖川 手机客户端观看《%1》").arg(m_model.program_name.text())
        + QNUserTool::shareUrl();
    QNUserTool::shareBy(this, m_model.program_name, text, QVariant(platform::Bundle::mainBundle().primaryIcon()),
                        QString(), 1, false);
}

void QNMusicBroadController::playCount()
{
    const QString channelId = currentLiveChannelId();
    if (channelId.isEmpty())
        return;
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("audio/play")),
                            {{QStringLiteral("id"), channelId}, {QStringLiteral("type"), QStringLiteral("1")}}, {}, {});
}

int QNMusicBroadController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_model.program_list.size());
}

platform::TableViewCell* QNMusicBroadController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                       const platform::IndexPath& indexPath)
{
    QNAudioLive_detailCell* cell = QNAudioLive_detailCell::cellWithTableView(tableView);
    cell->setShowsSeparator(false);
    cell->setModel(m_model.program_list.value(indexPath.row));
    return cell;
}

std::optional<double> QNMusicBroadController::heightForRowAtIndexPath(platform::TableView*,
                                                                      const platform::IndexPath& indexPath)
{
    return QNAudioLive_detailCell::heightWithContent(m_model.program_list.value(indexPath.row));
}
