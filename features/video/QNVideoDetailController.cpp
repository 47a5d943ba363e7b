#include "features/video/QNVideoDetailController.h"

#include "app/QNPageFactory.h"
#include "base/ProgressHUDVQ.h"
#include "base/QNHUD.h"
#include "base/QNImageExtension.h"
#include "base/QNNetworkKindHint.h"
#include "base/QNStringTools.h"
#include "features/account/QNUserTool.h"
#include "features/community/QNCommentCell.h"
#include "features/community/QNCommentHeaderView.h"
#include "features/radio/QNMusicManager.h"
#include "features/video/QNVideoBottomVBar.h"
#include "features/video/QNVideoCouponView.h"
#include "features/video/QNVideoDetailCell.h"
#include "features/video/QNVideoDetailFullController.h"
#include "features/video/QNVideoDetailPlayBarBottom.h"
#include "features/video/QNVideoDetailPlayBarTop.h"
#include "features/video/QNVideoDetailPlayView.h"
#include "features/video/QNVideoFullViewController.h"
#include "features/video/QNVideoPagePlayer.h"
#include "features/video/QNVideoTopVBar.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/KeyboardNotifier.h"
#include "platform/Label.h"
#include "platform/MoviePlayer.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/Slider.h"
#include "platform/TableView.h"
#include "platform/Timer.h"
#include "platform/ViewColors.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"
#include "services/station/QNCommentTool.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVideoDetailController)

QNVideoDetailController::QNVideoDetailController(QObject* parent)
    : platform::ViewController(parent)
{
    setTitle(QStringLiteral("视频播放"));
}

QNVideoDetailController::~QNVideoDetailController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (m_timer)
        m_timer->invalidate();
}

void QNVideoDetailController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    QWidget* page = view();
    platform::ViewColors::setBackgroundColor(page, QColor(0xee, 0xee, 0xee));
    QNMusicManager::sharedManager().stop();

    m_pagePlayer = new QNVideoPagePlayer(this, this);
    m_pagePlayer->setTapped([this] { m_countTime = 0; });
    const QRect picture = m_pagePlayer->oriRect();
    m_tableView = new platform::TableView(page);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setAllowsSelection(false);
    m_tableView->setTableFooterView(new QWidget);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setBounces(false);
    m_tableView->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    m_tableView->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; border: none; }"));
    const int tableTop = picture.y() + picture.height();
    m_tableView->setGeometry(0, tableTop, page->width(), std::max(0, page->height() - tableTop));
    m_tableView->show();
    m_tableView->lower();

    platform::NotificationCenter::defaultCenter().addObserver(
        Notification, this,
        [this](const platform::Notification& notice) { setFavorite(notice.object.toString().toInt() == 1); });
    QNNetworkKindHint::show();
    reloadDataSource();
    if (QNUserTool::isLogin())
        isfavoriteRequest();
    QPointer<QNVideoDetailController> self(this);
    m_timer = platform::Timer::scheduledTimerWithBlock(
        TickMs,
        [self] {
            if (self)
                self->playTime();
        },
        true, this);
    m_pagePlayer->setIsPlay(true);
}

void QNVideoDetailController::setNavigationBarHidden(bool hidden)
{
    if (platform::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(hidden, false);
}

void QNVideoDetailController::viewWillAppear(bool animated)
{
    platform::ViewController::viewWillAppear(animated);
    setNavigationBarHidden(true);
    platform::KeyboardNotifier::endEditing(platform::Window::keyWindow());
}

void QNVideoDetailController::viewWillDisappear(bool animated)
{
    platform::ViewController::viewWillDisappear(animated);
    if (m_pagePlayer)
        m_pagePlayer->hideFullScreenBars();
}

// --- requests ---------------------------------------------------------------------------

void QNVideoDetailController::reloadDataSource()
{
    // Without a programme there is nothing to ask for.
    if (m_video_id.isEmpty())
        return;
    QNHUD::showHudInView(this, view(), QStringLiteral("刷新数据..."));
    QPointer<QNVideoDetailController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("video/vod_detail")), {{QStringLiteral("video_id"), m_video_id}},
        [self](const QJsonObject& answer) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
                return;
            }
            auto model = std::make_shared<QNVideoDetailModel>(answer.value(QLatin1String("data")).toObject());
            model->category = self->m_group_desp;
            model->type = 3;
            self->m_model = model;
            if (model->video_type == QLatin1String("2")) {
                if (!model->playArray.isEmpty()) {
                    model->ji = 1;
                    self->play(model->playArray.first().vod);
                }
            } else {
                self->play(model->vod);
            }
            if (self->m_tableView)
                self->m_tableView->reloadData();
            self->reloadDataSourceComment();
            self->playCount();
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            QNHUD::showHint(QNUserTool::userDesp());
        });
}

void QNVideoDetailController::play(const QString& address)
{
    platform::MoviePlayer* player = m_pagePlayer ? m_pagePlayer->player() : nullptr;
    if (!player)
        return;
    player->setContentURL(QUrl(address));
    player->play();
}

void QNVideoDetailController::reloadDataSourceComment()
{
    QPointer<QNVideoDetailController> self(this);
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/comment")),
                            {{QStringLiteral("video_id"), m_video_id},
                             {QStringLiteral("count"), 5},
                             {QStringLiteral("start"), 0},
                             {QStringLiteral("type"), 1},
                             {QStringLiteral("user_id"), QNUserTool::user_ID()}},
                            [self](const QJsonObject& answer) {
                                if (!self)
                                    return;
                                QList<std::shared_ptr<QNCommentFrames>> frames;
                                for (const QNComment& comment : QNCommentTool::commentsOfAnswer(answer))
                                    frames.append(std::make_shared<QNCommentFrames>(comment));
                                self->m_commentFrames = frames;
                                if (self->m_tableView)
                                    self->m_tableView->reloadData();
                            },
                            {});
}

void QNVideoDetailController::playCount()
{
    const bool short_ = m_model && m_model->video_type == QLatin1String("3");
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/play")),
                            {{QStringLiteral("id"), m_video_id},
                             {QStringLiteral("type"), short_ ? QStringLiteral("3") : QStringLiteral("2")}},
                            {}, {});
}

void QNVideoDetailController::isfavoriteRequest()
{
    if (!QNUserTool::isLogin() || m_video_id.isEmpty())
        return;
    QPointer<QNVideoDetailController> self(this);
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/isfavorite")),
                            {{QStringLiteral("user_id"), QNUserTool::user_ID()},
                             {QStringLiteral("video_id"), m_video_id},
                             {QStringLiteral("type"), QStringLiteral("1")}},
                            [self](const QJsonObject& answer) {
                                if (!self)
                                    return;
                                const QJsonValue status =
                                    answer.value(QLatin1String("data")).toObject().value(QLatin1String("status"));
                                if (status.toVariant().toString() == QLatin1String("1"))
                                    self->setFavorite(true);
                                else
                                    self->m_isfavorite = false; // the picture stays
                            },
                            {});
}

void QNVideoDetailController::setFavorite(bool favorite)
{
    m_isfavorite = favorite;
    if (m_pagePlayer && m_pagePlayer->top()) {
        m_pagePlayer->top()->button1()->setImage(QNImageExtension::imageWithName(
            favorite ? QStringLiteral("nav_icon_yishoucang_normal") : QStringLiteral("nav_icon_shoucang")));
    }
}

// --- the tick ---------------------------------------------------------------------------

void QNVideoDetailController::playTime()
{
    platform::MoviePlayer* player = m_pagePlayer ? m_pagePlayer->player() : nullptr;
    if (!player || !player->isPreparedToPlay())
        return;
    QNVideoDetailPlayBarBottom* bottom = m_pagePlayer->bottom();
    QNVideoBottomVBar* bottomVBar = m_pagePlayer->bottomVBar();
    const double duration = player->duration();
    const float f = duration > 0 ? float(player->currentPlaybackTime() / duration) : 0.0f;
    const QString length = QNStringTools::playerDurationText(duration);
    const bool playing = bottom && bottom->button()->isSelected();
    if (bottom) {
        bottom->progressView()->setValue(f);
        bottom->label()->setText(length);
        bottom->playState(playing);
    }
    if (bottomVBar) {
        bottomVBar->slider()->setValue(f);
        bottomVBar->timeLabel()->setText(length);
        bottomVBar->playState(!playing);
    }
    // The bars shown by a tap hide at the fifth tick after it.
    QNVideoDetailPlayBarTop* top = m_pagePlayer->top();
    if (m_countTime == 0) {
        if (top && !top->isHidden())
            m_countTime = 1;
    } else {
        const int before = m_countTime++;
        if (before >= 4) {
            for (QWidget* bar : {static_cast<QWidget*>(top), static_cast<QWidget*>(bottom),
                                 static_cast<QWidget*>(bottomVBar), static_cast<QWidget*>(m_pagePlayer->topVBar())}) {
                if (bar)
                    bar->hide();
            }
        }
    }
}

// --- the top bar ------------------------------------------------------------------------

bool QNVideoDetailController::videoDetailPlayBarTop(QNVideoDetailPlayBarTop* bar)
{
    const int tag = platform::ViewTag::tag(bar);
    if (tag == 0) {
        setNavigationBarHidden(false);
        if (m_pagePlayer)
            m_pagePlayer->dropPlayer();
        if (platform::NavigationController* navigation = navigationController())
            navigation->popViewControllerAnimated(true);
        return true;
    }
    if (tag != 1 && tag != 2)
        return true;
    if (!QNUserTool::isLogin()) {
        setNavigationBarHidden(false);
        QNUserTool::login(this);
        return true;
    }
    if (tag == 1) {
        const bool adding = !m_isfavorite;
        setFavorite(adding);
        platform::NotificationCenter::defaultCenter().post(
            QStringLiteral("QNVideoPageViewController"), QVariant(adding ? QStringLiteral("1") : QStringLiteral("0")));
        QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/edition_collect")),
                                {{QStringLiteral("user_id"), QNUserTool::user_ID()},
                                 {QStringLiteral("ids"), m_video_id},
                                 {QStringLiteral("type"), adding ? QStringLiteral("0") : QStringLiteral("1")},
                                 {QStringLiteral("flag"), QStringLiteral("1")}},
                                {}, {});
        return true;
    }
    if (!m_model)
        return true;
    const QString text =
        QStringLiteral("我正通过@无线栖川 手机客户端观看《%1》").arg(m_model->video_name) + QNUserTool::shareUrl();
    QNUserTool::shareBy(this, m_model->video_name, text, QVariant(platform::Bundle::mainBundle().primaryIcon()),
                        QString(), 1, false);
    return true;
}

// --- the detail cell --------------------------------------------------------------------

bool QNVideoDetailController::videoDetailCell(QNVideoDetailCell*)
{
    if (m_tableView)
        m_tableView->reloadData();
    return true;
}

bool QNVideoDetailController::videoDetailCellPraise(QNVideoDetailCell*)
{
    if (!m_model)
        return true;
    QNNetworkEngine::shareInstance().networkEngineWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("video/like")),
        {{QStringLiteral("video_id"), m_model->video_id}, {QStringLiteral("user_id"), QNUserTool::user_ID()}}, {}, {});
    return true;
}

bool QNVideoDetailController::videoDetailCellJi(QNVideoDetailCell*)
{
    platform::MoviePlayer* player = m_pagePlayer ? m_pagePlayer->player() : nullptr;
    if (!m_model || !player || m_model->ji < 1 || m_model->ji > m_model->playArray.size())
        return true;
    if (m_pagePlayer->loading())
        m_pagePlayer->loading()->startAnimating();
    player->pause();
    play(m_model->playArray.at(m_model->ji - 1).vod);
    return true;
}

platform::MoviePlayer* QNVideoDetailController::videoDetailCellPlayer(QNVideoDetailCell*)
{
    return m_pagePlayer ? m_pagePlayer->player() : nullptr;
}

bool QNVideoDetailController::videoDetailCellCoupon(QNVideoDetailCell*, const QPointF& windowPoint)
{
    if (!m_model || !m_pagePlayer)
        return true;
    m_pagePlayer->showCouponTip(windowPoint, m_model->coupon_pic, m_model->coupon_name, m_model->coupon_validity,
                                [this] { clickedCoupon(); });
    return true;
}

void QNVideoDetailController::clickedCoupon()
{
    if (m_pagePlayer && m_pagePlayer->couponView())
        m_pagePlayer->couponView()->removeFromSuperview();
    platform::NavigationController* navigation = navigationController();
    if (!m_model || !navigation)
        return;
    navigation->setNavigationBarHidden(false, true);
    navigation->pushViewController(
        QNPageFactory::makePage(QStringLiteral("QNCouponDetailController"), {},
                                {{QStringLiteral("coupon_id"), m_model->coupon_id}, {QStringLiteral("up"), 1}}),
        true);
}

// --- the comment rows -------------------------------------------------------------------

void QNVideoDetailController::praiseSuccessCommentId(const QString& commentId)
{
    if (!QNUserTool::isLogin() || commentId.isEmpty())
        return;
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("video/praise")),
        {{QStringLiteral("comment_id"), commentId}, {QStringLiteral("user_id"), QNUserTool::user_ID()}},
        [](const QJsonObject& answer) {
            const QString desp = answer.value(QLatin1String("desp")).toString();
            if (QNNetworkEngine::isAcceptedAnswer(answer))
                ProgressHUDVQ::showSuccess(desp);
            else
                ProgressHUDVQ::showError(desp);
        },
        [](const platform::Error& error) { ProgressHUDVQ::showError(error.description); });
}

void QNVideoDetailController::reportSuccess(const QString& reason, const QString& commentId)
{
    if (!QNUserTool::isLogin() || reason.isEmpty() || commentId.isEmpty())
        return;
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("video/report")),
        {{QStringLiteral("comment_id"), commentId},
         {QStringLiteral("user_id"), QNUserTool::user_ID()},
         {QStringLiteral("report_reason"), reason}},
        [](const QJsonObject& answer) {
            if (QNNetworkEngine::isAcceptedAnswer(answer))
                ProgressHUDVQ::showSuccess(QStringLiteral("举报成功"));
            else
                ProgressHUDVQ::showError(answer.value(QLatin1String("desp")).toString());
        },
        [](const platform::Error&) { QNHUD::showHint(QNUserTool::userDesp()); });
}

// --- views this page never makes --------------------------------------------------------

bool QNVideoDetailController::videoDetailPlayViewFull(QNVideoDetailPlayView* view)
{
    QNVideoDetailFullController::presentFrom(this, this, view ? view->data() : nullptr);
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("QNVideoDetailCellFlag"));
    return true;
}

bool QNVideoDetailController::videoDetailFullController()
{
    if (m_pagePlayer && m_pagePlayer->player())
        m_pagePlayer->player()->play();
    return true;
}

bool QNVideoDetailController::videoDetailHeaderViewFull()
{
    presentViewController(new QNVideoFullViewController, true);
    return true;
}

// --- the table --------------------------------------------------------------------------

int QNVideoDetailController::numberOfSectionsInTableView(platform::TableView*)
{
    return 2;
}

int QNVideoDetailController::numberOfRowsInSection(platform::TableView*, int section)
{
    return section == 0 ? 1 : int(m_commentFrames.size());
}

platform::TableViewCell* QNVideoDetailController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                        const platform::IndexPath& indexPath)
{
    if (indexPath.section == 0) {
        QNVideoDetailCell* cell = QNVideoDetailCell::cellWithTableView(tableView);
        cell->setData(m_model);
        cell->setDelegate(this);
        return cell;
    }
    QNCommentCell* cell = QNCommentCell::cellWithTableView(tableView);
    cell->setCommentFrame(m_commentFrames.value(indexPath.row));
    cell->setDelegate(this);
    return cell;
}

std::optional<double> QNVideoDetailController::heightForRowAtIndexPath(platform::TableView*,
                                                                       const platform::IndexPath& indexPath)
{
    if (indexPath.section == 0)
        return QNVideoDetailCell::heightWithContent(m_model.get());
    const std::shared_ptr<QNCommentFrames> frames = m_commentFrames.value(indexPath.row);
    return frames ? frames->cellHeight() : 0;
}

std::optional<double> QNVideoDetailController::heightForHeaderInSection(platform::TableView*, int section)
{
    return section == 1 && !m_commentFrames.isEmpty() ? QNCommentHeaderView::heightWithContent() : 0;
}

QWidget* QNVideoDetailController::viewForHeaderInSection(platform::TableView*, int section)
{
    if (section != 1)
        return nullptr;
    auto* header = new QNCommentHeaderView(QRect(0, 0, platform::Screen::mainScreen().width(), 24));
    header->setText(QStringLiteral("热门评论"));
    return header;
}
