/*
 * Loads one programme, shows it with its hot comments and gives its recordings to the shared
 * player. viewDidLoad() builds the views and sends the programme and favourite requests; an
 * accepted programme answer reaches loaded(), which keeps the record, hands it to the player,
 * reloads the table and only then asks for the comments. The record is shared with the programme
 * cell, so changes made there are seen here. Taps in the header, the cell and the comment rows
 * come back through delegate methods, which turn them into requests, notifications or navigation.
 */
#include "features/audio/QNMusicDetailController.h"

#include "base/ProgressHUDVQ.h"
#include "base/QNHUD.h"
#include "base/QNImageExtension.h"
#include "base/QNNetworkKindHint.h"
#include "features/account/QNUserTool.h"
#include "features/audio/QNAudioDetailRequests.h"
#include "features/audio/QNAudioFavoriteRequests.h"
#include "features/audio/QNAudioPageView2Controller.h"
#include "features/audio/QNMusicDetaiCell.h"
#include "features/community/QNCommentCell.h"
#include "features/community/QNCommentHeaderView.h"
#include "features/radio/QNMusicDetailPlayTop.h"
#include "features/radio/QNMusicDetailPlayView.h"
#include "features/radio/QNMusicManager.h"
#include "features/radio/QNVideoCouponView.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/AnalyticsService.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"
#include "platform/Window.h"
#include "services/station/QNCommentTool.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNJsonText.h"
#include "services/station/QNNetworkEngine.h"

#include <cmath>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNMusicDetailController)

QNMusicDetailController::QNMusicDetailController(QObject* parent)
    : platform::ViewController(parent)
{
    setTitle(Title);
}

QNMusicDetailController::~QNMusicDetailController()
{
    // The observer added in viewDidLoad() captures this, so it may not outlive the page.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void QNMusicDetailController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_pageName_vodItemClick"));
    // A plain QWidget paints a style sheet background dependably only with this attribute set.
    view()->setAttribute(Qt::WA_StyledBackground);
    view()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    headerView()->show();
    tableView()->show();
    // Called directly so that header and table have their frames before the first answer arrives.
    viewWillLayoutSubviews();
    reloadDataSource();
    isfavorite();
    platform::NotificationCenter::defaultCenter().addObserver(
        FavouriteNotification, this, [this](const platform::Notification& n) { receiveNotification(n); });
    QNNetworkKindHint::show();
}

void QNMusicDetailController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    // The page shows its own header instead of the navigation bar. The ways out in
    // musicDetailPlayView() bring the bar back, so a new way out has to do the same.
    if (platform::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    if (platform::Window* window = platform::Window::keyWindow())
        platform::KeyboardNotifier::endEditing(window);
}

void QNMusicDetailController::viewWillLayoutSubviews()
{
    if (!isViewLoaded())
        return;
    // "V:|-20-[header(%.0f)]-0-[table]-44-|", both full width.
    const double W = platform::Screen::mainScreen().width();
    // On a 320-point screen the header is 200 high and the table starts at 220; with a view height
    // of 568 the table gets 568 - 220 - 44 = 304. In a very low view the height is held at 0
    // instead of going negative.
    const double headerHeight = std::round(0.625 * W);
    const double H = view()->height();
    platform::ViewFrame::setFrame(headerView(), QRectF(0, 20, W, headerHeight));
    platform::ViewFrame::setFrame(tableView(),
                                  QRectF(0, 20 + headerHeight, W, std::max(0.0, H - 20 - headerHeight - 44)));
}

QNMusicDetailPlayView* QNMusicDetailController::headerView()
{
    // Built on first use, so callers need not care about order. The QPointer turns null if the
    // view is destroyed, and the next call would then build a new one.
    if (!m_headerView) {
        m_headerView = new QNMusicDetailPlayView(view());
        m_headerView->setDelegate(this);
    }
    return m_headerView;
}

platform::TableView* QNMusicDetailController::tableView()
{
    if (!m_tableView) {
        m_tableView = new platform::TableView(view());
        m_tableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
        m_tableView->setTableFooterView(new QWidget);
        m_tableView->setBounces(false);
        // The viewport is a widget of its own, so both it and the table are made transparent to
        // let the page's grey show through.
        m_tableView->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
        m_tableView->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; border: none; }"));
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
    }
    return m_tableView;
}

// --- loads -------------------------------------------------------------------------------

void QNMusicDetailController::reloadDataSource()
{
    QNHUD::showHudInView(this, view(), QStringLiteral("刷新数据..."));
    // The answer can arrive after the page has closed; the QPointer is null by then and the
    // callbacks do nothing.
    QPointer<QNMusicDetailController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("audio/vod_detail")), {{QStringLiteral("audio_id"), m_audio_id}},
        [self](const QJsonObject& answer) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            // A refused answer shows the server's own text and leaves the record and the table as
            // they were.
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
                return;
            }
            self->loaded(answer.value(QLatin1String("data")).toObject());
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            QNHUD::showHint(QNUserTool::userDesp());
        });
}

void QNMusicDetailController::loaded(const QJsonObject& data)
{
    auto model = std::make_shared<QNAudioVod_detaiModel>(data);
    // The group description comes from whoever opened the page and replaces whatever the answer
    // put in this field.
    model->group_desp = m_group_desp;
    model->type = 1;
    m_model = model;
    headerView()->backgroundView()->setImageWithURL(QUrl(model->pic),
                                                    QNImageExtension::imageWithName(QStringLiteral("default")),
                                                    platform::ImageLoader::RefreshCached);
    // A programme that was left alone starts no new playback here, so the page stops the header's
    // spinner itself. The hand-over also comes before the table reload because it may set ji on
    // the record the cell is about to show.
    if (handOverToPlayer(*model))
        headerView()->loading()->stopAnimating();
    tableView()->reloadData();
    reloadDataSourceComment();
    playCount();
}

bool QNMusicDetailController::handOverToPlayer(QNAudioVod_detaiModel& model)
{
    QNMusicManager& manager = QNMusicManager::sharedManager();
    // Both tests are needed: the id alone could match while the player is in another mode, and the
    // mode alone says nothing about which programme is playing.
    const bool same = manager.flag == 1 && manager.audio_id == model.audio_id;
    if (!same) {
        // The old playback stops before the list and the index are replaced, so the player does
        // not go on with an entry that is no longer listed.
        manager.stop();
        manager.flag = 1;
        manager.currentPageTemp = 0;
        manager.musicArrayTemp.clear();
        QList<QNMusicModel> items;
        // Each pair becomes one entry, its name first and its recording second. The order matters,
        // because the episode buttons address entries by index.
        for (const auto& [name, vod] : model.playList()) {
            QNMusicModel item;
            item.channel_name = QNJsonText(name);
            item.live = QNJsonText(vod);
            items.append(item);
        }
        // first() needs a filled list. With no entries the player stays stopped, with an empty
        // list.
        if (!items.isEmpty()) {
            // ji counts from 1 and currentPageTemp from 0, so 1 here and 0 above mean the same
            // first episode.
            if (model.isSeries())
                model.ji = 1;
            manager.musicArrayTemp = items;
            manager.currentMusic = items.first();
            manager.playUrl();
        }
    }
    // Stored in both cases; the next call compares against it to decide whether the programme is
    // already the player's.
    manager.audio_id = model.audio_id;
    return same;
}

void QNMusicDetailController::reloadDataSourceComment()
{
    QPointer<QNMusicDetailController> self(this);
    QNAudioDetailRequests::hotComments(m_audio_id, this, [self](QList<std::shared_ptr<QNCommentFrames>> frames) {
        // The new comments replace the old ones as a whole, and the reload follows at once because
        // the row count and the heights are read from this list.
        self->m_commentFrames = std::move(frames);
        self->tableView()->reloadData();
    });
}

void QNMusicDetailController::playCount()
{
    // No callback is passed, so the counts shown remain those of the loaded record.
    QNAudioDetailRequests::playCount(m_audio_id);
}

void QNMusicDetailController::isfavorite()
{
    if (m_audio_id.isEmpty())
        return;
    QPointer<QNMusicDetailController> self(this);
    // query() is taken when the request is sent and handed back with the answer; the image changes
    // only if m_favourite accepts that pair. A negative answer leaves the image alone.
    QNAudioFavoriteRequests::isFavorite(m_audio_id, QStringLiteral("1"), this, [self, query = m_favourite.query()](bool favourite) {
        if (self && self->m_favourite.answer(query, favourite) && favourite)
            self->setFavoriteImage(true);
    });
}

// --- favourite, share, back --------------------------------------------------------------

void QNMusicDetailController::setFavoriteImage(bool favourite)
{
    headerView()->topView()->button1()->setImage(QNImageExtension::imageWithName(
        favourite ? QStringLiteral("nav_icon_yishoucang_normal") : QStringLiteral("nav_icon_shoucang")));
}

void QNMusicDetailController::receiveNotification(const platform::Notification& notification)
{
    // Text that parses to 1 means favourite, any other number means not. Nothing is posted from
    // here, so the two pages cannot keep notifying each other.
    m_favourite.set(QNJsonText(notification.object.toString()).integerValue() == 1);
    setFavoriteImage(m_favourite.isOn());
}

void QNMusicDetailController::musicDetailPlayView(int tag)
{
    platform::NavigationController* navigation = navigationController();
    if (tag == 0) {
        if (navigation) {
            // Undoes the hiding done in viewDidAppear(), so the page below gets its bar back.
            navigation->setNavigationBarHidden(false, false);
            navigation->popViewControllerAnimated(true);
        }
        return;
    }
    if (tag != 1 && tag != 2)
        return;
    // Favourite and share both need a login. The tap is not remembered: after logging in the user
    // has to tap again.
    if (!QNUserTool::isLogin()) {
        if (navigation)
            navigation->setNavigationBarHidden(false, false);
        QNUserTool::login(this);
        return;
    }
    if (tag == 1) {
        // The mark, the image and the pager change at once, without waiting for the server. From
        // an unmarked programme this posts "1" and sends an edit with true; from a marked one "0"
        // and false.
        const bool was = m_favourite.isOn();
        m_favourite.set(!was);
        setFavoriteImage(!was);
        platform::NotificationCenter::defaultCenter().post(QNAudioPageView2Controller::FavouriteNotification,
                                                           was ? QStringLiteral("0") : QStringLiteral("1"));
        QNAudioFavoriteRequests::edit({m_audio_id}, !was, QStringLiteral("1"));
        return;
    }
    // The shared text needs the programme's name, which exists only after a successful load.
    if (!m_model)
        return;
    QNUserTool::shareBy(this, m_model->audio_name,
                        QStringLiteral("我正通过@无线栖川 手机客户端收听《%1》").arg(m_model->audio_name)
                            + QNUserTool::shareUrl(),
                        platform::Bundle::mainBundle().primaryIcon(), QString(), 1, false);
}

// --- the programme cell --------------------------------------------------------------------

bool QNMusicDetailController::answers(Message message) const
{
    // Ji is declined because the episode buttons of this cell start the shared player themselves;
    // answering it as well would give one tap two handlers.
    return message != Message::Ji;
}

void QNMusicDetailController::audioVod_detaiCell(QNAudioVod_detaiCell*)
{
    // A change of view kind or segment alters the cell's content, so the table has to ask for the
    // row's height again and not just redraw it.
    tableView()->reloadData();
}

void QNMusicDetailController::audioVod_detaiCellPraise(QNAudioVod_detaiCell*)
{
    if (m_model)
        QNAudioDetailRequests::like(m_model->audio_id);
}

void QNMusicDetailController::audioVod_detaiCellCoupon(QNAudioVod_detaiCell*, const QPointF& touchInWindow)
{
    if (!m_model)
        return;
    // At most one coupon tip is kept. Deleting is harmless when there is none or it has already
    // gone, since the QPointer then yields null.
    delete m_couponView.data();
    m_couponView = QNVideoCouponView::showInKeyWindow(touchInWindow, m_model->coupon_pic, m_model->coupon_name,
                                                      m_model->coupon_validity);
    if (QNVideoCouponView* tip = m_couponView)
        connect(tip, &platform::Control::touchUpInside, this, [this, tip] { clickedCoupon(tip); });
}

void QNMusicDetailController::clickedCoupon(QNVideoCouponView* tip)
{
    // The tip leaves the window before the coupon opens, so it does not stay on top of what
    // follows.
    if (tip)
        tip->removeFromSuperview();
    if (m_model)
        QNAudioDetailRequests::openCoupon(this, m_model->coupon_id);
}

// --- the comment rows ----------------------------------------------------------------------

void QNMusicDetailController::praiseSuccessCommentId(const QString& commentId)
{
    // Without a login or an id the tap sends nothing and shows no message.
    if (!QNUserTool::isLogin() || commentId.isEmpty())
        return;
    QNAudioDetailRequests::praiseComment(commentId);
}

void QNMusicDetailController::reportSuccess(const QString& reason, const QString& commentId)
{
    if (!QNUserTool::isLogin() || reason.isEmpty() || commentId.isEmpty())
        return;
    QNAudioDetailRequests::reportComment(reason, commentId);
}

// --- the table -----------------------------------------------------------------------------

int QNMusicDetailController::numberOfSectionsInTableView(platform::TableView*)
{
    return 2;
}

int QNMusicDetailController::numberOfRowsInSection(platform::TableView*, int section)
{
    // The programme row exists even before the load; without a record its height is 0, so it takes
    // up no room.
    return section == 0 ? 1 : int(m_commentFrames.size());
}

platform::TableViewCell* QNMusicDetailController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                        const platform::IndexPath& indexPath)
{
    if (indexPath.section == 0) {
        auto* cell = qobject_cast<QNMusicDetaiCell*>(
            tableView->dequeueReusableCellWithIdentifier(QNMusicDetaiCell::ReuseIdentifier));
        if (!cell)
            cell = new QNMusicDetaiCell;
        // Set on each pass, because a reused cell may still carry an earlier record. setModel()
        // lays nothing out, so the layout has to be asked for explicitly.
        cell->setDelegate(this);
        cell->setModel(m_model);
        cell->setNeedsLayout();
        return cell;
    }
    QNCommentCell* cell = QNCommentCell::cellWithTableView(tableView);
    cell->setDelegate(this);
    if (indexPath.row < m_commentFrames.size())
        cell->setCommentFrame(m_commentFrames.at(indexPath.row));
    return cell;
}

std::optional<double> QNMusicDetailController::heightForRowAtIndexPath(platform::TableView*,
                                                                       const platform::IndexPath& indexPath)
{
    if (indexPath.section == 0)
        return QNAudioVod_detaiCell::heightWithContent(m_model.get());
    // A row beyond the current list gets height 0 instead of an access out of range.
    return indexPath.row < m_commentFrames.size() ? m_commentFrames.at(indexPath.row)->cellHeight() : 0;
}

std::optional<double> QNMusicDetailController::heightForHeaderInSection(platform::TableView*, int section)
{
    // Without comments the title takes no space, so "热门评论" does not stand above an empty section.
    return section == 1 && !m_commentFrames.isEmpty() ? QNCommentHeaderView::heightWithContent() : 0;
}

QWidget* QNMusicDetailController::viewForHeaderInSection(platform::TableView*, int section)
{
    if (section != 1)
        return nullptr;
    // One header is kept across reloads; if it has been destroyed in the meantime, the QPointer is
    // null and a new one is made.
    if (!m_commentHeader) {
        auto* header = new QNCommentHeaderView(QRect(0, 0, platform::Screen::mainScreen().width(), 24));
        header->setText(QStringLiteral("热门评论"));
        m_commentHeader = header;
    }
    return m_commentHeader;
}
