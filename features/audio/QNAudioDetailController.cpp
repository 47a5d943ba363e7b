/*
 * Plays one audio programme or a series in the header borrowed from the video pages, above a table
 * with a detail row and the popular comments. The page needs m_audio_id before its view loads,
 * because loading starts the detail request at once. An accepted answer becomes m_model, from
 * which the header gets a converted copy and the detail cell the model itself; then playback, the
 * comments and the play count follow. Taps in the header and cells come back through delegate
 * methods that act on m_model, so those that need it do nothing until it exists. A timer copies
 * the position of the shared player to the system's now playing display.
 */
#include "features/audio/QNAudioDetailController.h"

#include "app/QNPageFactory.h"
#include "base/ProgressHUDVQ.h"
#include "base/QNHUD.h"
#include "base/QNImageExtension.h"
#include "base/QNNetworkKindHint.h"
#include "features/account/QNUserTool.h"
#include "features/audio/QNAudioDetailRequests.h"
#include "features/audio/QNAudioFavoriteRequests.h"
#include "features/audio/QNAudioVod_detaiCell.h"
#include "features/community/QNCommentCell.h"
#include "features/community/QNCommentFrames.h"
#include "features/community/QNCommentHeaderView.h"
#include "features/radio/QNMusicManager.h"
#include "features/radio/QNVideoCouponView.h"
#include "features/video/QNVideoDetailFullController.h"
#include "features/video/QNVideoDetailPlayBarTop.h"
#include "features/video/QNVideoDetailPlayView.h"
#include "features/video/QNVideoFullViewController.h"
#include "features/video/QNVideoPlayTool.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/MoviePlayer.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/NowPlayingInfoCenter.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/Timer.h"
#include "services/station/QNComment.h"
#include "services/station/QNCommentTool.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNJsonText.h"
#include "services/station/QNNetworkEngine.h"

#include <QRandomGenerator>
#include <cmath>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNAudioDetailController)

QNAudioDetailController::QNAudioDetailController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("音频播放"));
    setHandlesRemoteControlEvents(true);
}

QNAudioDetailController::~QNAudioDetailController()
{
    // Stops the repeating timer, whose block uses this page.
    if (m_musicTimer)
        m_musicTimer->invalidate();
    // The coupon is shown in the key window and not inside this page's view, so it would outlive
    // the page. The pointer is null if the coupon is already gone, and deleting null does nothing.
    delete m_couponView.data();
}

// The header understands only the video model, so the audio fields are copied into one, with
// group_desp taking the place of the category. It is a copy: later changes to the audio model
// reach the header only through another showModel().
std::shared_ptr<QNVideoDetailModel> QNAudioDetailController::convertBy(const QNAudioVod_detaiModel& model)
{
    auto data = std::make_shared<QNVideoDetailModel>();
    data->video_name = model.audio_name;
    data->pic = model.pic;
    data->video_time = model.audio_time;
    data->vod = model.vod;
    data->category = model.group_desp;
    data->plays = model.plays;
    data->likes = model.likes;
    data->coupon_name = model.coupon_name;
    data->coupon_id = model.coupon_id;
    data->coupon_pic = model.coupon_pic;
    data->coupon_validity = model.coupon_validity;
    for (const QNAudioVod_detaiChildModel& episode : model.audios) {
        QNVideoPlayModel play;
        play.vod = episode.vod;
        play.index = episode.index;
        play.isPlaying = episode.isPlaying;
        data->playArray.append(play);
    }
    return data;
}

void QNAudioDetailController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    QWidget* root = view();
    root->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    // A QWidget subclass paints a style sheet background only with this attribute.
    root->setAttribute(Qt::WA_StyledBackground);
    // Radio and this page never play together.
    QNMusicManager::sharedManager().stop();
    // Called for their side effect of building the views; viewWillLayoutSubviews() returns without
    // placing anything until both exist.
    headerView();
    tableView();
    viewWillLayoutSubviews();
    reloadDataSource();
    requestFavorite();
    // Keeps the star in step when the favourite state is announced from elsewhere.
    platform::NotificationCenter::defaultCenter().addObserver(
        FavouriteNotification, this, [this](const platform::Notification& n) { receiveNotification(n); });
    QNNetworkKindHint::show();
    // Fires every 1000 milliseconds until the destructor invalidates it.
    m_musicTimer = platform::Timer::scheduledTimerWithBlock(
        1000, [this] { changeProgress(); }, true, this);
}

QNVideoDetailPlayView* QNAudioDetailController::headerView()
{
    if (!m_headerView) {
        m_headerView = new QNVideoDetailPlayView(view());
        m_headerView->setIsAudio(true);
        m_headerView->setDelegate(this);
    }
    return m_headerView;
}

platform::TableView* QNAudioDetailController::tableView()
{
    if (!m_tableView) {
        m_tableView = new platform::TableView(view());
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->setAllowsSelection(false);
        m_tableView->setTableFooterView(new QWidget);
        m_tableView->setBounces(false);
        m_tableView->setAlwaysBounceVertical(false);
        m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_tableView->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    }
    return m_tableView;
}

void QNAudioDetailController::viewWillLayoutSubviews()
{
    if (!m_headerView || !m_tableView)
        return;
    // A 16:10 header under the bars, the table down to 44 points above the bottom.
    const int top = topLayoutGuideLength();
    const int width = view()->width();
    // The height follows the screen's width, not the view's: at 375 points it is 234.375, rounded
    // to 234.
    const int headerHeight = int(std::lround(platform::Screen::mainScreen().width() * 0.625));
    m_headerView->setGeometry(0, top, width, headerHeight);
    m_tableView->setGeometry(0, top + headerHeight, width, std::max(0, view()->height() - top - headerHeight - 44));
}

void QNAudioDetailController::viewDidDisappear(bool animated)
{
    QNBaseViewController::viewDidDisappear(animated);
    QNMusicManager::sharedManager().changeProgress();
}

// Asks for the programme's details and, on an accepted answer, sets up the whole page from them. A
// refused answer shows the server's own text and a failed request the general one; m_model stays
// as it was in both cases.
void QNAudioDetailController::reloadDataSource()
{
    QNHUD::showHudInView(this, view(), QStringLiteral("刷新数据..."));
    // The page may be closed before the answer comes, so the callbacks hold a pointer that turns
    // null with it and test it first.
    QPointer<QNAudioDetailController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("audio/vod_detail")), {{QStringLiteral("audio_id"), m_audio_id}},
        [self](const QJsonObject& answer) {
            if (!self)
                return;
            // Takes the same owner as showHudInView() above, and runs before the answer is judged,
            // so the progress display also goes away on a refusal.
            QNHUD::hideHud(self);
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
                return;
            }
            self->m_model = std::make_shared<QNAudioVod_detaiModel>(answer.value(QLatin1String("data")).toObject());
            platform::NowPlayingInfoCenter& center = platform::NowPlayingInfoCenter::defaultCenter();
            // The present entries are read, extended and written back, so that setting the title
            // does not drop the duration and position stored by changeProgress().
            QVariantMap info = center.nowPlayingInfo();
            info.insert(platform::NowPlayingInfoCenter::TitleKey, self->m_model->audio_name);
            center.setNowPlayingInfo(info);
            // The group's name comes from the page and not from the answer. It has to be in the
            // model before showModel(), which copies it into the header's data.
            self->m_model->group_desp = self->m_group_desp;
            self->m_model->type = 1;
            self->showModel();
            QNVideoDetailPlayView* header = self->headerView();
            // A series has its addresses in the episodes and starts with the first one, a single
            // programme has its own. A series without episodes starts nothing.
            if (self->m_model->isSeries()) {
                if (!self->m_model->audios.isEmpty()) {
                    // ji counts from 1, so the first episode is 1 although its place in the list
                    // is 0.
                    self->m_model->ji = 1;
                    header->playContentURL(self->m_model->audios.first().vod);
                }
            } else {
                header->playContentURL(self->m_model->vod);
            }
            self->tableView()->reloadData();
            // Comments and play count are requested only after the details were accepted, so a
            // refused programme is not counted.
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

// Needs m_model to be set, as it is dereferenced without a test.
void QNAudioDetailController::showModel()
{
    QNVideoDetailPlayView* header = headerView();
    header->setData(convertBy(*m_model));
    header->addSub();
}

void QNAudioDetailController::reloadDataSourceComment()
{
    QPointer<QNAudioDetailController> self(this);
    QNAudioDetailRequests::hotComments(m_audio_id, this, [self](QList<std::shared_ptr<QNCommentFrames>> frames) {
        // The new list replaces the old one. The reload then asks for the section header again as
        // well, which appears or disappears with the comments.
        self->m_commentFrames = std::move(frames);
        self->tableView()->reloadData();
    });
}

void QNAudioDetailController::playCount()
{
    QNAudioDetailRequests::playCount(m_audio_id);
}

void QNAudioDetailController::setFavouriteImage(bool favourite)
{
    // The bar may have no such button, and then there is nothing to mark.
    if (platform::Button* button = headerView()->barTop()->button1())
        button->setImage(QNImageExtension::imageWithName(favourite ? QStringLiteral("nav_icon_yishoucang_normal")
                                                                   : QStringLiteral("nav_icon_shoucang")));
}

// Asks for the favourite state only for a logged-in user and a known programme; otherwise the star
// keeps its initial look.
void QNAudioDetailController::requestFavorite()
{
    if (!QNUserTool::isLogin() || m_audio_id.isEmpty())
        return;
    QPointer<QNAudioDetailController> self(this);
    // The query is taken when the question is sent and handed back with the answer, so m_favourite
    // can decide whether that answer still counts. Only a positive one changes the picture.
    QNAudioFavoriteRequests::isFavorite(m_audio_id, QStringLiteral("1"), this, [self, query = m_favourite.query()](bool favourite) {
        if (self && self->m_favourite.answer(query, favourite) && favourite)
            self->setFavouriteImage(true);
    });
}

void QNAudioDetailController::receiveNotification(const platform::Notification& notification)
{
    // The state travels as text: "1" marks the star, and other text clears it, since toInt() gives
    // 0 for what is not a number.
    setFavouriteImage(notification.object.toString().toInt() == 1);
}

// "1" is the kind for programmes, the same one the favourites page sends when it removes them.
void QNAudioDetailController::editFavorite(bool add)
{
    QNAudioFavoriteRequests::edit({m_audio_id}, add, QStringLiteral("1"));
}

// The tag names the button pressed: 0 goes back, 1 switches the favourite, 2 shares. Other tags
// are ignored, and the result is true in every case.
bool QNAudioDetailController::videoDetailPlayView(int tag)
{
    switch (tag) {
    case 0:
        if (platform::NavigationController* navigation = navigationController()) {
            // The navigation bar is brought back before the pop, so the page below appears with
            // it.
            navigation->setNavigationBarHidden(false, false);
            QNVideoPlayTool::clean();
            navigation->popViewControllerAnimated(true);
        }
        // Tests the member instead of calling headerView(), which would build a header just to
        // take it down.
        if (m_headerView)
            m_headerView->delSub();
        break;
    case 1: {
        // No login is asked for: the mark and the notice change at once, the answer is not read.
        const bool add = !m_favourite.isOn();
        m_favourite.set(add);
        setFavouriteImage(add);
        // Sent under a different name from the notification this page listens to, so its own tap
        // does not come back through receiveNotification().
        platform::NotificationCenter::defaultCenter().post(PagerFavouriteNotification,
                                                           add ? QStringLiteral("1") : QStringLiteral("0"));
        editFavorite(add);
        break;
    }
    case 2: {
        // The shared text contains the programme's name, so there is nothing to share before the
        // details have arrived.
        if (!m_model)
            break;
        const QString text =
            QStringLiteral("我正通过@无线栖川 手机客户端观看《%1》").arg(m_model->audio_name) + QNUserTool::shareUrl();
        QNUserTool::shareBy(this, m_model->audio_name, text, QVariant(platform::Bundle::mainBundle().primaryIcon()),
                            QString(), 1, false);
        break;
    }
    default: break;
    }
    return true;
}

bool QNAudioDetailController::videoDetailPlayViewFull(QNVideoDetailPlayView* view)
{
    QNVideoDetailFullController::presentFrom(this, this, view->data());
    return true;
}

bool QNAudioDetailController::videoDetailFullController()
{
    headerView()->play();
    return true;
}

void QNAudioDetailController::videoDetailHeaderViewFull()
{
    presentViewController(new QNVideoFullViewController, true);
}

bool QNAudioDetailController::answers(Message) const
{
    return true;
}

void QNAudioDetailController::audioVod_detaiCell(QNAudioVod_detaiCell*)
{
    // A reload asks for the row heights again, so the detail row can take a new height.
    tableView()->reloadData();
}

void QNAudioDetailController::audioVod_detaiCellPraise(QNAudioVod_detaiCell*)
{
    if (m_model)
        QNAudioDetailRequests::like(m_model->audio_id);
}

// Shows the coupon at the touched point, which is given in window coordinates because the view
// goes into the key window.
void QNAudioDetailController::audioVod_detaiCellCoupon(QNAudioVod_detaiCell*, const QPointF& touchInWindow)
{
    if (!m_model)
        return;
    // Removes a coupon that is still open, so there is at most one at a time.
    delete m_couponView.data();
    m_couponView = QNVideoCouponView::showInKeyWindow(touchInWindow, m_model->coupon_pic, m_model->coupon_name,
                                                      m_model->coupon_validity);
    if (m_couponView)
        connect(m_couponView, &platform::Control::touchUpInside, this, &QNAudioDetailController::clickedCoupon);
}

// Takes the coupon off the screen first and then opens its page by the id in the model.
void QNAudioDetailController::clickedCoupon()
{
    if (m_couponView)
        m_couponView->removeFromSuperview();
    if (m_model)
        QNAudioDetailRequests::openCoupon(this, m_model->coupon_id);
}

// The cell passes no number, so the chosen episode is read from ji in the model.
void QNAudioDetailController::audioVod_detaiCellJi(QNAudioVod_detaiCell*)
{
    // ji counts from 1 while the list counts from 0: 3 plays audios.at(2). Zero and numbers past
    // the end are turned away here, because at() must not be called outside the list.
    if (!m_model || m_model->ji < 1 || m_model->ji > m_model->audios.size())
        return;
    headerView()->playContentURL(m_model->audios.at(m_model->ji - 1).vod);
}

void QNAudioDetailController::praiseSuccessCommentId(const QString& commentId)
{
    QNAudioDetailRequests::praiseComment(commentId);
}

void QNAudioDetailController::reportSuccess(const QString& reason, const QString& commentId)
{
    QNAudioDetailRequests::reportComment(reason, commentId);
}

void QNAudioDetailController::changeProgress()
{
    platform::MoviePlayer* player = QNVideoPlayTool::sharedInstance();
    // Until the player is prepared the display keeps its earlier values.
    if (!player->isPreparedToPlay())
        return;
    platform::NowPlayingInfoCenter& center = platform::NowPlayingInfoCenter::defaultCenter();
    // Extends the present entries, so the title set by reloadDataSource() survives each tick.
    QVariantMap info = center.nowPlayingInfo();
    info.insert(platform::NowPlayingInfoCenter::PlaybackDurationKey, player->duration());
    info.insert(platform::NowPlayingInfoCenter::ElapsedPlaybackTimeKey, player->currentPlaybackTime());
    center.setNowPlayingInfo(info);
}

// Only play and pause are handled. Each takes two calls, one for the sound and one for the state
// the header shows.
void QNAudioDetailController::remoteControlReceivedWithEvent(const platform::RemoteControlEvent& event)
{
    if (event.type != platform::RemoteControlEvent::RemoteControl)
        return;
    if (event.subtype == platform::RemoteControlEvent::Play) {
        headerView()->playMusic();
        headerView()->playState(true);
    } else if (event.subtype == platform::RemoteControlEvent::Pause) {
        headerView()->pauseMusic();
        headerView()->playState(false);
    }
}

// Section 0 is the single detail row and section 1 holds one row per comment. The detail row
// exists from the start, so its cell and its height are also asked for while m_model is still
// null.
int QNAudioDetailController::numberOfSectionsInTableView(platform::TableView*)
{
    return 2;
}

int QNAudioDetailController::numberOfRowsInSection(platform::TableView*, int section)
{
    if (section == 0)
        return 1;
    return section == 1 ? int(m_commentFrames.size()) : 0;
}

platform::TableViewCell* QNAudioDetailController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                        const platform::IndexPath& indexPath)
{
    if (indexPath.section == 0) {
        auto* cell = qobject_cast<QNAudioVod_detaiCell*>(
            tableView->dequeueReusableCellWithIdentifier(QNAudioVod_detaiCell::ReuseIdentifier));
        if (!cell)
            cell = new QNAudioVod_detaiCell;
        // Set on each pass, because a reused cell may still hold the model from before a reload.
        cell->setDelegate(this);
        cell->setModel(m_model);
        cell->setMoviePlayer(QNVideoPlayTool::sharedInstance());
        cell->setNeedsLayout();
        return cell;
    }
    QNCommentCell* cell = QNCommentCell::cellWithTableView(tableView);
    cell->setDelegate(this);
    // value() gives a null frame for a row outside the list instead of failing.
    cell->setCommentFrame(m_commentFrames.value(indexPath.row));
    return cell;
}

std::optional<double> QNAudioDetailController::heightForRowAtIndexPath(platform::TableView*,
                                                                       const platform::IndexPath& indexPath)
{
    // Measured from the same model the cell shows, or from null before the details arrive.
    if (indexPath.section == 0)
        return QNAudioVod_detaiCell::heightWithContent(m_model.get());
    const std::shared_ptr<QNCommentFrames> frame = m_commentFrames.value(indexPath.row);
    return frame ? frame->cellHeight() : 0;
}

// Uses the same condition as viewForHeaderInSection(), so no empty strip is left when there are no
// comments.
std::optional<double> QNAudioDetailController::heightForHeaderInSection(platform::TableView*, int section)
{
    return section == 1 && !m_commentFrames.isEmpty() ? QNCommentHeaderView::heightWithContent() : 0;
}

QWidget* QNAudioDetailController::viewForHeaderInSection(platform::TableView*, int section)
{
    if (section != 1 || m_commentFrames.isEmpty())
        return nullptr;
    // Built once and handed out again on later reloads.
    if (!m_sectionHeader) {
        m_sectionHeader = new QNCommentHeaderView(QRect(0, 0, platform::Screen::mainScreen().width(), 24));
        m_sectionHeader->setText(QStringLiteral("热门评论"));
    }
    return m_sectionHeader;
}

// Fills the page with a made-up series and three comments without asking the server. It shows the
// model but does not start playback itself.
void QNAudioDetailController::reloadDataSourceTest()
{
    auto model = std::make_shared<QNAudioVod_detaiModel>();
    model->audio_type = QStringLiteral("2");
    model->audio_name = QStringLiteral("栖川故事会");
    model->pic = QStringLiteral("http://audio.example.com/images/story.png");
    model->audio_time = QStringLiteral("1:30:00");
    model->vod = QStringLiteral("http://audio.example.com/media/story.mp3");
    model->group_desp = QStringLiteral("故事");
    model->plays = QStringLiteral("2560");
    model->likes = QStringLiteral("133");
    model->audio_desp = QStringLiteral("栖川市今日举行城市公园开放仪式，市民可在周末免费参观新建的湖滨步道与植物园。");
    model->coupon_name = QStringLiteral("栖川书店满100减20");
    model->coupon_id = QString::number(QRandomGenerator::global()->bounded(10));
    model->coupon_pic = QStringLiteral("http://coupon.example.com/images/book.png");
    model->coupon_validity = QStringLiteral("2015-01-15 - 2015-01-30");
    // Five named entries without an address come first, then twelve numbered 1 to 12 that share
    // the programme's address, so the list holds 17.
    for (int i = 0; i < 5; ++i) {
        QNAudioVod_detaiChildModel episode;
        episode.name = QStringLiteral("栖川故事会精选");
        episode.isPlaying = i == 1;
        model->audios.append(episode);
    }
    for (int i = 1; i <= 12; ++i) {
        QNAudioVod_detaiChildModel episode;
        episode.index = i;
        episode.vod = model->vod;
        episode.isPlaying = i == 7;
        model->audios.append(episode);
    }
    model->type = 1;
    model->ji = 7;
    m_model = model;
    // Has to follow the assignment of m_model, which it reads.
    showModel();
    // Without this a second call would add three more comments to the earlier ones.
    m_commentFrames.clear();
    for (int i = 0; i < 3; ++i) {
        QNComment comment;
        comment.comment_id = QString::number(i);
        comment.comment_zan_num = QRandomGenerator::global()->bounded(100);
        comment.content = QStringLiteral("节目很好听，每天上班路上都在听。");
        comment.create_time = QStringLiteral("2015-01-29 16:06");
        comment.pic_url = QStringLiteral("http://audio.example.com/images/avatar.png");
        comment.status = QStringLiteral("1");
        comment.user_name = QStringLiteral("栖川听众");
        m_commentFrames.append(std::make_shared<QNCommentFrames>(comment));
    }
    tableView()->reloadData();
}
