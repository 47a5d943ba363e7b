/*
 * Lists the comments of one item, an audio, a video, an investigation or a community post, in a
 * table that refreshes on pull-down and loads further pages at the end. The ids that are set
 * decide the kind of item, and the kind picks the service calls for loading, praising and
 * reporting. Each load takes a generation number from m_requests, and its answer must present that
 * number before it may change the rows the table callbacks read. A short page ends the list and
 * removes the load-more footer until the next pull-down attaches it again.
 */
#include "features/community/QNAllCommentController.h"

#include "base/ProgressHUDVQ.h"
#include "base/QNColorTools.h"
#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "features/community/QNAllCommentHeaderView.h"
#include "features/community/QNCommentCell.h"
#include "features/community/QNCommentHeaderView.h"
#include "features/community/QNCommunityListLoader.h"
#include "platform/ClassRegistry.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "services/station/QNCommentTool.h"
#include "services/station/QNHttpTool.h"

#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNAllCommentController)

QNAllCommentController::QNAllCommentController(QObject* parent)
    : platform::ViewController(parent)
{
}

// The first id that is not empty wins, in the order audio, video, investigation: with both an
// audio and a video id set, the item is an audio. Community is the fallback when none of them is
// set, even if there is no community object either.
QNAllCommentController::Kind QNAllCommentController::kind() const
{
    if (!m_audio_id.isEmpty())
        return Kind::Audio;
    if (!m_video_id.isEmpty())
        return Kind::Video;
    if (!m_investigation_id.isEmpty())
        return Kind::Investigation;
    return Kind::Community;
}

// The word is used to build both paths and field names: "video" leads to "video/comment",
// "video/praise", "video/report" and the field "video_id". A change here therefore changes the
// requests.
QString QNAllCommentController::module() const
{
    switch (kind()) {
    case Kind::Audio: return QStringLiteral("audio");
    case Kind::Video: return QStringLiteral("video");
    case Kind::Investigation: return QStringLiteral("investigation");
    case Kind::Community: break;
    }
    return QStringLiteral("community");
}

// Empty when the kind fell back to community and no community object was given.
QString QNAllCommentController::itemId() const
{
    switch (kind()) {
    case Kind::Audio: return m_audio_id;
    case Kind::Video: return m_video_id;
    case Kind::Investigation: return m_investigation_id;
    case Kind::Community: break;
    }
    return m_community ? m_community->community_id : QString();
}

// Builds the table on first use, so m_communityIden has to be set before that; the height is not
// worked out again here. On a screen 667 high the table gets 667 - 45 - 64 = 558, or 603 for
// "myCommunity", which leaves out the 45.
platform::TableView* QNAllCommentController::tableView()
{
    if (!m_tableView) {
        const QSize screen = platform::Screen::mainScreen().size();
        const int bar = m_communityIden == QLatin1String("myCommunity") ? 0 : 45;
        auto* table = new platform::TableView(view());
        table->setGeometry(0, 0, screen.width(), screen.height() - bar - 64);
        table->setDataSource(this);
        table->setDelegate(this);
        m_tableView = table;
    }
    return m_tableView;
}

void QNAllCommentController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    const QColor background = QNColorTools::colorWithHexString(QStringLiteral("#eeeeee"));
    platform::ViewColors::setBackgroundColor(view(), background);

    platform::TableView* table = tableView();
    platform::ViewColors::setBackgroundColor(table->contentView(), background);
    table->setSeparatorColor(QNColorTools::colorWithHexString(QStringLiteral("#cecece")));
    table->setSeparatorInset(12, 12);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setContentInset({0, 0, 5, 0});

    auto* header = new QNAllCommentHeaderView;
    // The header goes by which object is present, not by kind(): the community first, then the
    // investigation, and the plain titles when neither was given.
    if (m_community)
        header->headerViewWithCommunity(*m_community);
    else if (m_investiogation)
        header->headerViewWithInvestigation(*m_investiogation);
    else
        header->headerViewWithTitle(m_detailTitle, m_detailSubTitle);
    table->setTableHeaderView(header);
    m_headerView = header;
    table->show();

    QPointer<QNAllCommentController> self(this);
    m_refreshHeader = platform::RefreshHeader::attach(table, [self] {
        if (self)
            self->pullDown();
    });
    // No request is sent from here directly; loading is left to the refresh header, whose callback
    // is pullDown().
    m_refreshHeader->beginRefreshing();
}

void QNAllCommentController::attachFooter()
{
    // Keeps repeated pull-downs from stacking footers. pageArrived() resets the pointer when it
    // detaches the footer, which lets the next pull-down attach a new one.
    if (m_refreshFooter)
        return;
    QPointer<QNAllCommentController> self(this);
    m_refreshFooter = platform::RefreshFooter::attach(tableView(), [self] {
        if (self)
            self->loadMore();
    });
}

void QNAllCommentController::pullDown()
{
    // Goes back to the normal page size, because reloadDataSource() may have left a larger count
    // behind.
    m_count = PageSize;
    attachFooter();
    loadAllComments(0, true);
}

void QNAllCommentController::loadMore()
{
    if (m_requests.isBusy()) { // the page it follows has not come yet
        if (m_refreshFooter)
            m_refreshFooter->endRefreshing();
        return;
    }
    loadAllComments(m_requests.next(), false);
}

void QNAllCommentController::reloadDataSource()
{
    // Fetches again, in one request from 0, as many rows as the list has advanced: if the next
    // page would start at 40, it asks for 40. The larger count stays in force until the next
    // pull-down.
    m_count = m_requests.next();
    loadAllComments(0, true);
}

void QNAllCommentController::loadAllComments(int start, bool replace)
{
    // The generation and the start travel with the callbacks, so an answer can be matched to its
    // own request however late it comes. Both ways of sending below share the same two callbacks.
    const quint64 generation = m_requests.begin(start);
    QPointer<QNAllCommentController> self(this);
    const auto arrived = [self, generation, start, replace](const QList<QNComment>& comments) {
        if (self)
            self->pageArrived(generation, start, replace, comments);
    };
    const auto failed = [self, generation](const platform::Error&) {
        if (self)
            self->pageFailed(generation);
    };
    // Community posts have a typed call of their own. The other kinds share a generic one, where
    // the module name forms the path and the id field.
    if (kind() == Kind::Community) {
        QNCommunityParameters parameters;
        parameters.community_id = itemId();
        parameters.count = m_count;
        parameters.start = start;
        parameters.type = 0;
        parameters.user_id = QNUserTool::user_ID();
        QNCommentTool::commentDetailWithParameters(parameters, arrived, failed);
        return;
    }
    const QVariantMap fields{{module() + QStringLiteral("_id"), itemId()},
                             {QStringLiteral("count"), m_count},
                             {QStringLiteral("start"), start},
                             {QStringLiteral("type"), QStringLiteral("0")},
                             {QStringLiteral("user_id"), QNUserTool::user_ID()}};
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(module() + QStringLiteral("/comment")), fields,
        [arrived](const QJsonObject& answer) { arrived(QNCommentTool::commentsOfAnswer(answer)); }, failed);
}

void QNAllCommentController::pageArrived(quint64 generation, int start, bool replace,
                                         const QList<QNComment>& comments)
{
    // An answer whose generation is no longer accepted is dropped before it touches the rows, the
    // position or the refresh controls, which by then belong to a newer load.
    if (!m_requests.end(generation))
        return;
    // The position counts the rows asked for, not those received: start 20 with a count of 20
    // hands over 40 even if only 7 came. m_count still has this request's value, since pullDown()
    // and reloadDataSource() begin a new load as soon as they change it.
    m_requests.accept(start, start + m_count);
    QList<std::shared_ptr<QNCommentFrames>> frames;
    frames.reserve(comments.size());
    for (const QNComment& comment : comments)
        frames.append(std::make_shared<QNCommentFrames>(comment));
    if (replace)
        m_commentFrames = frames;
    else
        m_commentFrames.append(frames);
    platform::TableView* table = tableView();
    table->reloadData();
    if (m_refreshHeader)
        m_refreshHeader->endRefreshing();
    if (m_refreshFooter)
        m_refreshFooter->endRefreshing();
    // Fewer comments than asked for means the end: 7 of 20 ends the list, while exactly 20 keeps
    // the footer, and an empty page after that ends it. The label is told whether the whole list
    // is empty, so it has to be made after the rows were merged.
    if (comments.size() < m_count) {
        if (m_refreshFooter)
            m_refreshFooter->detach();
        m_refreshFooter = nullptr;
        table->setTableFooterView(QNCommunityListLoader::endLabel(44, m_commentFrames.isEmpty()));
    } else {
        // A full page takes away an end label left by an earlier load.
        table->setTableFooterView(nullptr);
    }
}

// The rows on screen and the recorded position stay as they were, so the same page can be asked
// for again; only the refresh controls are put to rest.
void QNAllCommentController::pageFailed(quint64 generation)
{
    if (!m_requests.end(generation))
        return;
    if (m_refreshHeader)
        m_refreshHeader->endRefreshing();
    if (m_refreshFooter)
        m_refreshFooter->endRefreshing();
}

void QNAllCommentController::praiseSuccessCommentId(const QString& commentId)
{
    if (!QNUserTool::isLogin() || commentId.isEmpty())
        return;
    if (kind() == Kind::Community) {
        QNCommunityParameters parameters;
        parameters.comment_id = commentId;
        parameters.user_id = QNUserTool::user_ID();
        // Both callbacks are empty: neither success nor failure of a praise is shown from here.
        QNCommentTool::praiseComment(parameters, {}, {});
        return;
    }
    QNCommentTool::postExpectingAcceptance(
        module() + QStringLiteral("/praise"),
        {{QStringLiteral("comment_id"), commentId}, {QStringLiteral("user_id"), QNUserTool::user_ID()}}, {}, {});
}

void QNAllCommentController::reportSuccess(const QString& reason, const QString& commentId)
{
    if (!QNUserTool::isLogin() || reason.isEmpty() || commentId.isEmpty())
        return;
    const auto succeeded = [](int) { ProgressHUDVQ::showSuccess(QStringLiteral("举报成功")); };
    const auto failed = [](const platform::Error& error) {
        // Errors outside the refusal domain show the general hint from QNUserTool. A refusal shows
        // its own description, and nothing at all when that is empty.
        if (error.domain != QNCommentTool::RefusalDomain)
            QNHUD::showHint(QNUserTool::userDesp());
        else if (!error.description.isEmpty())
            ProgressHUDVQ::showError(error.description);
    };
    if (kind() == Kind::Community) {
        QNCommunityParameters parameters;
        parameters.comment_id = commentId;
        parameters.user_id = QNUserTool::user_ID();
        parameters.report_reason = reason;
        QNCommentTool::reportComment(parameters, succeeded, failed);
        return;
    }
    QVariantMap fields{{QStringLiteral("comment_id"), commentId},
                       {QStringLiteral("user_id"), QNUserTool::user_ID()},
                       {QStringLiteral("report_reason"), reason}};
    // Community reports have already returned above, so the user's name goes out with audio and
    // video reports only.
    if (kind() != Kind::Investigation)
        fields.insert(QStringLiteral("user_name"), QNUserTool::user_name());
    QNCommentTool::postExpectingAcceptance(module() + QStringLiteral("/report"), fields, succeeded, failed);
}

int QNAllCommentController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_commentFrames.size());
}

platform::TableViewCell* QNAllCommentController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                       const platform::IndexPath& indexPath)
{
    QNCommentCell* cell = QNCommentCell::cellWithTableView(tableView);
    cell->setDelegate(this);
    // value() yields a null pointer for a row outside the list instead of failing;
    // heightForRowAtIndexPath() gives such a row the height 0.
    cell->setCommentFrame(m_commentFrames.value(indexPath.row));
    return cell;
}

std::optional<double> QNAllCommentController::heightForRowAtIndexPath(platform::TableView*,
                                                                      const platform::IndexPath& indexPath)
{
    const std::shared_ptr<QNCommentFrames> frames = m_commentFrames.value(indexPath.row);
    return frames ? frames->cellHeight() : 0;
}

std::optional<double> QNAllCommentController::heightForHeaderInSection(platform::TableView*, int)
{
    // Has to agree with viewForHeaderInSection(), which returns no view for an empty list: no
    // height is kept for a missing header.
    return m_commentFrames.isEmpty() ? 0 : QNCommentHeaderView::heightWithContent();
}

QWidget* QNAllCommentController::viewForHeaderInSection(platform::TableView*, int)
{
    if (m_commentFrames.isEmpty())
        return nullptr;
    // Made once, when the first comments are there, and handed out again on later calls; its text
    // and colour do not depend on the rows.
    if (!m_sectionHeader) {
        auto* header = new QNCommentHeaderView(QRect(0, 0, platform::Screen::mainScreen().width(), 24));
        header->setText(QStringLiteral("所有评论"));
        platform::ViewColors::setBackgroundColor(header, QNColorTools::colorWithHexString(QStringLiteral("#eeeeee")));
        m_sectionHeader = header;
    }
    return m_sectionHeader;
}
