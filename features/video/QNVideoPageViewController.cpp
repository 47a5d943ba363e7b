/*
 * Joins a programme's detail page and its comments page in one pager and keeps the favourite state
 * shown in the right-hand items. The id, name and description must be set before viewDidLoad,
 * which copies them into the two pages. The favourite state in m_favourite changes from three
 * sides: the server's answer in isfavorite, a tap in collectionAction and a notification from
 * elsewhere.
 */
#include "features/video/QNVideoPageViewController.h"

#include "features/account/QNUserTool.h"
#include "features/community/QNAllCommentController.h"
#include "features/video/QNVideoDetailController.h"
#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"
#include "platform/ViewColors.h"
#include "services/station/QNHttpTool.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNVideoPageViewController)

QNVideoPageViewController::QNVideoPageViewController(QObject* parent)
    : QNCommentPagerController(parent)
{
}

void QNVideoPageViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QColor(0xee, 0xee, 0xee));
    auto* detail = new QNVideoDetailController;
    detail->setVideo_id(m_video_id);
    detail->setGroup_desp(m_group_desp);
    auto* all = new QNAllCommentController;
    all->setVideo_id(m_video_id);
    all->setDetailTitle(m_video_name);
    all->setDetailSubTitle(m_group_desp);
    setUpPages(detail, all, QStringLiteral("video/send_comments"), QStringLiteral("video_id"), m_video_id,
               m_commentCount);

    loadCommentWithVideo_id();
    showPage(false);
    // Shows "not collected" until the server answers, and comes before isfavorite so that this
    // starting value is in place when the query is taken.
    setCollected(false);
    isfavorite();
    platform::NotificationCenter::defaultCenter().addObserver(
        Notification, this,
        [this](const platform::Notification& notice) { setCollected(notice.object.toString().toInt() == 1); });
}

QString QNVideoPageViewController::detailTitle() const
{
    return QStringLiteral("视频播放");
}

void QNVideoPageViewController::loadCommentWithVideo_id()
{
    loadCommentCount(QStringLiteral("video/vod_detail"), QStringLiteral("video_id"), m_video_id);
}

void QNVideoPageViewController::isfavorite()
{
    if (m_video_id.isEmpty())
        return;
    QPointer<QNVideoPageViewController> self(this);
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/isfavorite")),
                            {{QStringLiteral("user_id"), QNUserTool::user_ID()},
                             {QStringLiteral("video_id"), m_video_id},
                             {QStringLiteral("type"), QStringLiteral("1")}},
                            [self, query = m_favourite.query()](const QJsonObject& answer) {
                                // The status counts whatever "ret" says.
                                if (self) {
                                    const QJsonValue status =
                                        answer.value(QLatin1String("data")).toObject().value(QLatin1String("status"));
                                    // Going through a variant lets the number 1 and the string "1"
                                    // both match; a missing "data" or "status" becomes an empty
                                    // string and so means not collected.
                                    const bool collected = status.toVariant().toString() == QLatin1String("1");
                                    if (self->m_favourite.answer(query, collected))
                                        self->setRightItems(collected);
                                }
                            },
                            {});
}

void QNVideoPageViewController::setCollected(bool collected)
{
    m_favourite.set(collected);
    setRightItems(collected);
}

void QNVideoPageViewController::collectionAction()
{
    if (m_video_id.isEmpty())
        return;
    if (!QNUserTool::isLogin()) {
        // The tap is not remembered: after logging in the user has to tap again.
        QNUserTool::login(this);
        return;
    }
    const bool adding = !m_favourite.isOn();
    // The items and the detail page change before the request goes out, and its outcome is not
    // read, so the display does not wait for the server.
    setCollected(adding);
    platform::NotificationCenter::defaultCenter().post(QNVideoDetailController::Notification,
                                                       QVariant(adding ? QStringLiteral("1") : QStringLiteral("0")));
    // The request's "type" runs opposite to the notice: adding posts "1" to the detail page but
    // sends "0" here, and removing posts "0" but sends "1".
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("video/edition_collect")),
                            {{QStringLiteral("user_id"), QNUserTool::user_ID()},
                             {QStringLiteral("ids"), m_video_id},
                             {QStringLiteral("type"), adding ? QStringLiteral("0") : QStringLiteral("1")},
                             {QStringLiteral("flag"), QStringLiteral("1")}},
                            {}, {});
}

void QNVideoPageViewController::shareAction()
{
    const QNVideoDetailController* detail = detailPage();
    // The name comes from the detail page's record, so it is empty while that page has no model.
    shareProgramme(detail && detail->model() ? detail->model()->video_name : QString());
}
