/*
 * Drives a detail page for one video: it fetches the record by its id, hands an address to the
 * subclass to play, and fills a two-section table with one detail cell and the comment rows. The
 * record in m_model is also given to the detail cell, which changes it in place (layout, episode,
 * praise) and then calls back here to reload, play or send a request. The id must be set before
 * reloadDataSource, whose accepted answer goes on to start playback, the comment request and the
 * play report. Answers arrive later, so the handlers that touch the page go through a guarded
 * pointer.
 */
#include "features/video/QNVideoDetailBaseController.h"

#include "base/ProgressHUDVQ.h"
#include "base/QNHUD.h"
#include "base/QNImageExtension.h"
#include "features/account/QNUserTool.h"
#include "features/community/QNCommentCell.h"
#include "features/community/QNCommentHeaderView.h"
#include "features/community/QNCommentRequests.h"
#include "features/video/QNVideoDetailCell.h"
#include "features/video/QNVideoDetailFullController.h"
#include "features/video/QNVideoFullViewController.h"
#include "platform/Bundle.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "services/station/QNCommentTool.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

QNVideoDetailBaseController::QNVideoDetailBaseController(bool needsLogin, QObject* parent)
    : platform::ViewController(parent)
    , m_needsLogin(needsLogin)
{
    setTitle(QStringLiteral("视频播放"));
}

QNVideoDetailBaseController::~QNVideoDetailBaseController()
{
    // The observer's handler captures this, so it has to be gone before the page is.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The tip is shown in the key window and not under the page's view, so the page deletes it
    // itself. The pointer is a QPointer: if the tip is already destroyed it reads null, and
    // deleting null does nothing.
    delete m_couponView.data();
}

// Until this has run m_tableView is null, which is why the reload calls elsewhere test it first.
void QNVideoDetailBaseController::addTableView(const QRect& frame)
{
    m_tableView = QNVideoDetailCell::detailTable(view(), frame, this, this);
    // The notice carries its state as text: "1" turns the favourite on, and anything else,
    // non-numeric text included, reads as off. It goes to setFavorite, which neither sends a
    // request nor posts a notice, so two pages can't keep answering each other.
    platform::NotificationCenter::defaultCenter().addObserver(
        Notification, this,
        [this](const platform::Notification& notice) { setFavorite(notice.object.toString().toInt() == 1); });
}

void QNVideoDetailBaseController::setNavigationBarHidden(bool hidden)
{
    if (platform::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(hidden, false);
}

// --- requests ---------------------------------------------------------------------------

void QNVideoDetailBaseController::reloadDataSource()
{
    // Without a programme there is nothing to ask for.
    if (m_video_id.isEmpty())
        return;
    QNHUD::showHudInView(this, view(), QStringLiteral("刷新数据..."));
    // The page may be closed while the request is under way. The QPointer then reads null and the
    // handler returns, where a captured this would dangle.
    QPointer<QNVideoDetailBaseController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("video/vod_detail")), {{QStringLiteral("video_id"), m_video_id}},
        [self](const QJsonObject& answer) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            // A refused answer shows the server's own text and leaves the earlier record and table
            // as they were.
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                QNHUD::showHint(answer.value(QLatin1String("desp")).toString());
                return;
            }
            // Each accepted answer builds a new record, so the block, episode and praise chosen on
            // the old one are dropped. Type 3 asks for the episode picker; the cell still uses the
            // description layout when video_type is "1" or "3", and that layout prints category as
            // its second line.
            auto model = std::make_shared<QNVideoDetailModel>(answer.value(QLatin1String("data")).toObject());
            model->category = self->m_group_desp;
            model->type = 3;
            self->m_model = model;
            // Runs once m_model is set and before anything plays, so an override can already read
            // model().
            self->modelLoaded();
            // For type "2" the addresses are in playArray and ji counts from 1, so ji = 1 goes
            // with first(). An empty list plays nothing, as first() needs at least one element.
            // Other types play the record's own vod.
            if (model->video_type == QLatin1String("2")) {
                if (!model->playArray.isEmpty()) {
                    model->ji = 1;
                    self->playAddress(model->playArray.first().vod);
                }
            } else {
                self->playAddress(model->vod);
            }
            // Comes after ji is set, so the picker already marks episode 1 when the cell is built.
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

// Asks for the first five comments and replaces the whole list with the answer. There is no error
// handler, so a failed request leaves the rows already shown.
void QNVideoDetailBaseController::reloadDataSourceComment()
{
    QPointer<QNVideoDetailBaseController> self(this);
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/comment")),
                            {{QStringLiteral("video_id"), m_video_id},
                             {QStringLiteral("count"), 5},
                             {QStringLiteral("start"), 0},
                             {QStringLiteral("type"), 1},
                             {QStringLiteral("user_id"), QNUserTool::user_ID()}},
                            [self](const QJsonObject& answer) {
                                if (!self)
                                    return;
                                // Each comment is wrapped with its layout, from which
                                // heightForRowAtIndexPath later takes the row's height.
                                QList<std::shared_ptr<QNCommentFrames>> frames;
                                for (const QNComment& comment : QNCommentTool::commentsOfAnswer(answer))
                                    frames.append(std::make_shared<QNCommentFrames>(comment));
                                self->m_commentFrames = frames;
                                if (self->m_tableView)
                                    self->m_tableView->reloadData();
                            },
                            {});
}

void QNVideoDetailBaseController::playCount()
{
    // Type "3" is reported as itself; everything else, a missing record included, is reported as
    // "2".
    const bool short_ = m_model && m_model->video_type == QLatin1String("3");
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/play")),
                            {{QStringLiteral("id"), m_video_id},
                             {QStringLiteral("type"), short_ ? QStringLiteral("3") : QStringLiteral("2")}},
                            {}, {});
}

void QNVideoDetailBaseController::isfavoriteRequest()
{
    if ((m_needsLogin && !QNUserTool::isLogin()) || m_video_id.isEmpty())
        return;
    QPointer<QNVideoDetailBaseController> self(this);
    // The query value is taken as the request is sent and handed back with the answer. The picture
    // changes only if m_favourite accepts that pair.
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/isfavorite")),
                            {{QStringLiteral("user_id"), QNUserTool::user_ID()},
                             {QStringLiteral("video_id"), m_video_id},
                             {QStringLiteral("type"), QStringLiteral("1")}},
                            [self, query = m_favourite.query()](const QJsonObject& answer) {
                                if (!self)
                                    return;
                                const QJsonValue status =
                                    answer.value(QLatin1String("data")).toObject().value(QLatin1String("status"));
                                // Going through QVariant lets the status be the number 1 or the
                                // text "1". A missing status becomes empty text and counts as not
                                // favourite.
                                const bool favorite = status.toVariant().toString() == QLatin1String("1");
                                // Not favourite: the picture stays.
                                if (self->m_favourite.answer(query, favorite) && favorite)
                                    self->showFavorite(true);
                            },
                            {});
}

// Changes only the state and the picture. The request that stores a user's choice is sent by
// topBarAction.
void QNVideoDetailBaseController::setFavorite(bool favorite)
{
    m_favourite.set(favorite);
    showFavorite(favorite);
}

void QNVideoDetailBaseController::showFavorite(bool favorite)
{
    if (platform::Button* button = favouriteButton()) {
        button->setImage(QNImageExtension::imageWithName(favorite ? QStringLiteral("nav_icon_yishoucang_normal")
                                                                  : QStringLiteral("nav_icon_shoucang")));
    }
}

// --- the top bar ------------------------------------------------------------------------

bool QNVideoDetailBaseController::videoDetailPlayView(int tag)
{
    // The player view's buttons use the same tags as the top bar, so both share one handler.
    topBarAction(tag);
    return true;
}

// Going back needs no user. Favourite and share pass the login check first, and other tags are
// ignored.
void QNVideoDetailBaseController::topBarAction(int tag)
{
    if (tag == 0) {
        goBack();
        return;
    }
    if (tag != 1 && tag != 2)
        return;
    // The navigation bar is shown again before the login page opens. The tap itself is not kept:
    // after logging in the user has to tap again.
    if (m_needsLogin && !QNUserTool::isLogin()) {
        setNavigationBarHidden(false);
        QNUserTool::login(this);
        return;
    }
    if (tag == 1) {
        // State and picture flip before the request goes out, and its answer is not read. Mind the
        // opposite codes: when adding, the notice carries "1" but the request's type is "0"; when
        // removing, they are "0" and "1".
        const bool adding = !m_favourite.isOn();
        setFavorite(adding);
        platform::NotificationCenter::defaultCenter().post(
            QStringLiteral("QNVideoPageViewController"), QVariant(adding ? QStringLiteral("1") : QStringLiteral("0")));
        QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/edition_collect")),
                                {{QStringLiteral("user_id"), QNUserTool::user_ID()},
                                 {QStringLiteral("ids"), m_video_id},
                                 {QStringLiteral("type"), adding ? QStringLiteral("0") : QStringLiteral("1")},
                                 {QStringLiteral("flag"), QStringLiteral("1")}},
                                {}, {});
        return;
    }
    if (!m_model)
        return;
    // The link is appended after arg() has run, so a percent sequence inside it can't be taken for
    // a placeholder.
    const QString text =
        QStringLiteral("我正通过@无线栖川 手机客户端观看《%1》").arg(m_model->video_name) + QNUserTool::shareUrl();
    QNUserTool::shareBy(this, m_model->video_name, text, QVariant(platform::Bundle::mainBundle().primaryIcon()),
                        QString(), 1, false);
}

// --- the detail cell --------------------------------------------------------------------

bool QNVideoDetailBaseController::videoDetailCell(QNVideoDetailCell*)
{
    // The cell has just changed the layout or block in the shared record. A full reload is needed
    // because the layouts differ in height.
    if (m_tableView)
        m_tableView->reloadData();
    return true;
}

bool QNVideoDetailBaseController::videoDetailCellPraise(QNVideoDetailCell*)
{
    if (!m_model)
        return true;
    // The cell has already raised the count and selected its button, so no answer handler is
    // passed.
    QNNetworkEngine::shareInstance().networkEngineWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("video/like")),
        {{QStringLiteral("video_id"), m_model->video_id}, {QStringLiteral("user_id"), QNUserTool::user_ID()}}, {}, {});
    return true;
}

bool QNVideoDetailBaseController::videoDetailCellJi(QNVideoDetailCell*)
{
    // The cell sets ji before calling. It counts from 1 and the list from 0, so ji = 3 plays index
    // 2; the range check keeps 0 and values past the end away from at().
    if (m_model && m_model->ji >= 1 && m_model->ji <= m_model->playArray.size())
        playEpisode(m_model->playArray.at(m_model->ji - 1).vod);
    return true;
}

bool QNVideoDetailBaseController::videoDetailCellCoupon(QNVideoDetailCell*, const QPointF& windowPoint)
{
    if (!m_model)
        return true;
    // Removes the tip of an earlier tap, so at most one is open at a time.
    delete m_couponView.data();
    m_couponView = QNVideoCouponView::showInKeyWindow(windowPoint, m_model->coupon_pic, m_model->coupon_name,
                                                      m_model->coupon_validity);
    if (m_couponView)
        connect(m_couponView, &platform::Control::touchUpInside, this, [this] { clickedCoupon(); });
    return true;
}

void QNVideoDetailBaseController::clickedCoupon()
{
    // The tip may already be gone when this is called, hence the test. It is taken down before the
    // coupon page opens, and the navigation bar is brought back for that page.
    if (m_couponView)
        m_couponView->removeFromSuperview();
    if (platform::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
    if (m_model)
        QNVideoCouponView::openCoupon(this, m_model->coupon_id, 1);
}

// --- the comment rows -------------------------------------------------------------------

void QNVideoDetailBaseController::praiseSuccessCommentId(const QString& commentId)
{
    if ((m_needsLogin && !QNUserTool::isLogin()) || commentId.isEmpty())
        return;
    QNCommentRequests::praise(QStringLiteral("video/praise"), commentId);
}

void QNVideoDetailBaseController::reportSuccess(const QString& reason, const QString& commentId)
{
    // A report needs both a reason and a comment id; without either, nothing is sent.
    if ((m_needsLogin && !QNUserTool::isLogin()) || reason.isEmpty() || commentId.isEmpty())
        return;
    QNCommentRequests::report(QStringLiteral("video/report"), reason, commentId, false);
}

// --- full screen ------------------------------------------------------------------------

bool QNVideoDetailBaseController::videoDetailPlayViewFull(QNVideoDetailPlayView* view)
{
    QNVideoDetailFullController::presentFrom(this, this, view ? view->data() : nullptr);
    platform::NotificationCenter::defaultCenter().post(QStringLiteral("QNVideoDetailCellFlag"));
    return true;
}

bool QNVideoDetailBaseController::videoDetailHeaderViewFull()
{
    presentViewController(new QNVideoFullViewController, true);
    return true;
}

// --- the table --------------------------------------------------------------------------

int QNVideoDetailBaseController::numberOfSectionsInTableView(platform::TableView*)
{
    return 2;
}

int QNVideoDetailBaseController::numberOfRowsInSection(platform::TableView*, int section)
{
    // The detail row exists even before a record has arrived. The cell then gets a null record and
    // lays out as a blank row 20 high.
    return section == 0 ? 1 : int(m_commentFrames.size());
}

platform::TableViewCell* QNVideoDetailBaseController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                            const platform::IndexPath& indexPath)
{
    if (indexPath.section == 0) {
        QNVideoDetailCell* cell = QNVideoDetailCell::cellWithTableView(tableView);
        cell->setData(m_model);
        cell->setDelegate(this);
        return cell;
    }
    QNCommentCell* cell = QNCommentCell::cellWithTableView(tableView);
    // value() yields a null pointer for a row past the end, where at() would require a valid
    // index. The height method below relies on the same behaviour and returns 0.
    cell->setCommentFrame(m_commentFrames.value(indexPath.row));
    cell->setDelegate(this);
    return cell;
}

std::optional<double> QNVideoDetailBaseController::heightForRowAtIndexPath(platform::TableView*,
                                                                           const platform::IndexPath& indexPath)
{
    if (indexPath.section == 0)
        return QNVideoDetailCell::heightWithContent(m_model.get());
    const std::shared_ptr<QNCommentFrames> frames = m_commentFrames.value(indexPath.row);
    return frames ? frames->cellHeight() : 0;
}

std::optional<double> QNVideoDetailBaseController::heightForHeaderInSection(platform::TableView*, int section)
{
    // With no comments the header gets no height, so its title doesn't stand above an empty list.
    return section == 1 && !m_commentFrames.isEmpty() ? QNCommentHeaderView::heightWithContent() : 0;
}

QWidget* QNVideoDetailBaseController::viewForHeaderInSection(platform::TableView*, int section)
{
    if (section != 1)
        return nullptr;
    auto* header = new QNCommentHeaderView(QRect(0, 0, platform::Screen::mainScreen().width(), 24));
    header->setText(QStringLiteral("热门评论"));
    return header;
}
