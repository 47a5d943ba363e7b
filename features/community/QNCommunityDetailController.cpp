/*
 * Shows one report as a table of up to three sections: a header row, a row holding a web view with
 * the report's page, and the hot comments. Two independent loads fill it, the comments through the
 * refresh header and footer, and the page through the web view. The page's height is known only
 * after it has loaded, so the finished load measures it and reloads the table. Comment answers
 * carry a generation number, so that only the latest request changes the list.
 */
#include "features/community/QNCommunityDetailController.h"

#include "base/ProgressHUDVQ.h"
#include "base/QNHUD.h"
#include "base/QNStringTools.h"
#include "features/account/QNUserTool.h"
#include "features/community/QNCommentCell.h"
#include "features/community/QNCommunityHeaderCell.h"
#include "features/community/QNCommunityStyle.h"
#include "platform/Application.h"
#include "platform/KeyboardNotifier.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "services/station/QNCommentTool.h"

namespace {
// Identifier of the row that hosts the web view; it is used both to dequeue and to create that
// row.
const QString QNCommunityDetailWebCellID = QStringLiteral("detailCommunity");
} // namespace

QNCommunityDetailController::QNCommunityDetailController(QObject* parent)
    : platform::ViewController(parent)
{
    setTitle(Title);
}

// The table is made on first use, and its height is settled then. The page's identifier must be
// set earlier, because it decides whether 45 points are kept free below: on a 568-point screen the
// table is 504 high for "myCommunity" and 459 otherwise.
platform::TableView* QNCommunityDetailController::tableView()
{
    if (!m_tableView) {
        const QSize screen = platform::Screen::mainScreen().size();
        const int bar = m_communityIden == QLatin1String("myCommunity") ? 0 : 45;
        auto* table = new platform::TableView(view());
        table->setGeometry(0, 0, screen.width(), screen.height() - 64 - bar);
        table->setDataSource(this);
        table->setDelegate(this);
        m_tableView = table;
    }
    return m_tableView;
}

// One web view is made and kept for the life of the page, so that reloading the table does not
// load the report again.
platform::WebView* QNCommunityDetailController::webView()
{
    if (!m_webView) {
        // Kept in the page until its row takes it.
        auto* web = new platform::WebView(view());
        web->hide();
        web->setGeometry(0, 0, platform::Screen::mainScreen().width(), 20);
        web->setDelegate(this);
        // The table does all scrolling; links in the page do nothing.
        web->setAttribute(Qt::WA_TransparentForMouseEvents);
        web->evaluateJavaScript(QStringLiteral("document.bgColor='#eeeeee'"));
        m_webView = web;
    }
    return m_webView;
}

void QNCommunityDetailController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    const QColor background = QNCommunityStyle::color(QStringLiteral("#eeeeee"));
    platform::ViewColors::setBackgroundColor(view(), background);
    setTitle(Title);
    platform::TableView* table = tableView();
    platform::ViewColors::setBackgroundColor(table->contentView(), background);
    table->setSeparatorColor(QNCommunityStyle::color(QStringLiteral("#cecece")));
    table->setSeparatorInset(12, 12);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setContentInset({0, 0, 5, 0});
    table->show();
    // The comments and the report's page load side by side; neither waits for the other.
    setupRefresh();
    displayCommunityDetail();
}

void QNCommunityDetailController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    // Ends editing in the whole key window, not just in this page; there may be no key window,
    // hence the test.
    if (QWidget* key = platform::Application::shared().keyWindow())
        platform::KeyboardNotifier::endEditing(key);
}

void QNCommunityDetailController::setupRefresh()
{
    QPointer<QNCommunityDetailController> self(this);
    m_refreshHeader = platform::RefreshHeader::attach(tableView(), [self] {
        if (!self)
            return;
        // The footer is hidden for the time of a refresh, so loading more cannot be started
        // alongside it.
        if (self->m_refreshFooter)
            self->m_refreshFooter->hide();
        self->m_start = 0;
        self->m_count = 10;
        self->loadCommentWithCommunityId();
    });
    m_refreshFooter = platform::RefreshFooter::attach(tableView(), [self] {
        if (!self)
            return;
        self->m_start += self->m_count;
        self->loadCommentWithCommunityId();
    });
    // This comes last because the header's handler uses the footer, which has to be attached by
    // then.
    m_refreshHeader->beginRefreshing();
}

void QNCommunityDetailController::reloadDataSource()
{
    loadCommentWithCommunityId();
}

// Asks for the hot comments of the current report and rebuilds the comment rows from the answer.
// Without a report the request goes out with an empty id. A failure keeps the comments already
// shown and only ends the refresh and shows a hint.
void QNCommunityDetailController::loadCommentWithCommunityId()
{
    QNCommunityParameters parameters;
    parameters.community_id = m_community ? m_community->community_id : QString();
    parameters.count = HotCommentCount;
    parameters.start = 0;
    parameters.type = 1;
    parameters.user_id = QNUserTool::user_ID();
    // Each request takes the next number and its callbacks compare it with the member. If request
    // 8 starts while 7 is still running, the answer to 7 is dropped, and ending the refresh is
    // left to 8.
    const quint64 generation = ++m_generation;
    QPointer<QNCommunityDetailController> self(this);
    QNCommentTool::commentDetailWithParameters(
        parameters,
        [self, generation](const QList<QNComment>& comments) {
            if (!self || generation != self->m_generation)
                return;
            // The hot comments are replaced as a whole.
            self->m_commentFrames.clear();
            for (const QNComment& comment : comments)
                self->m_commentFrames.append(std::make_shared<QNCommentFrames>(comment));
            platform::TableView* table = self->tableView();
            // The reload follows the rebuilt list at once, since the row count, cells and heights
            // are read from it.
            table->reloadData();
            if (self->m_refreshHeader)
                self->m_refreshHeader->endRefreshing();
            if (self->m_refreshFooter) {
                self->m_refreshFooter->endRefreshing();
                // Fewer comments than m_count means there is nothing further to load: with m_count
                // at 10, an answer of 4 hides the footer and one of 10 leaves it.
                if (comments.size() < self->m_count)
                    self->m_refreshFooter->hide();
            }
            table->setTableFooterView(nullptr);
        },
        [self, generation](const platform::Error&) {
            if (!self || generation != self->m_generation)
                return;
            if (self->m_refreshHeader)
                self->m_refreshHeader->endRefreshing();
            if (self->m_refreshFooter)
                self->m_refreshFooter->endRefreshing();
            QNHUD::hideHud(self);
            QNHUD::showHint(QNUserTool::userDesp());
        });
}

// The report's content is expected to be a link. A link is loaded and the loading HUD stays up
// until the web view reports success or failure; any other text gives an error hint, and empty
// content or no report just ends the HUD.
void QNCommunityDetailController::displayCommunityDetail()
{
    QNHUD::showHudInView(this, view(), QStringLiteral("正在加载..."));
    const QString content = m_community ? m_community->content : QString();
    // The prefix test also accepts "https", and it is case-sensitive.
    if (!content.isEmpty() && content.startsWith(QLatin1String("http"))) {
        webView()->loadRequest(QUrl(QNStringTools::trimSpaceAndEncoding(content)));
        return;
    }
    if (!content.isEmpty())
        QNHUD::showHint(QStringLiteral("显示错误"));
    QNHUD::hideHud(this);
}

// Asks the loaded page for its body height. The answer comes in a callback, possibly after this
// page is gone, hence the guarded pointer.
void QNCommunityDetailController::webViewDidFinishLoad(platform::WebView* webView)
{
    QPointer<QNCommunityDetailController> self(this);
    webView->evaluateJavaScript(QStringLiteral("document.body.offsetHeight"), [self](const QVariant& value) {
        if (!self)
            return;
        // The row is 24 points higher than the page's body: 600 becomes 624. An answer that is not
        // a number reads as 0 and gives 24.
        const double height = double(value.toFloat()) + 24;
        self->m_webView->resize(self->m_webView->width(), int(height));
        self->m_webViewHeight = height;
        // The table asks for row heights again on reload; without it the web row would keep its
        // old height.
        self->tableView()->reloadData();
        QNHUD::hideHud(self);
    });
}

void QNCommunityDetailController::webViewDidFailLoadWithError(platform::WebView*, const platform::Error&)
{
    // Only the HUD is ended; the web row keeps the height it had.
    QNHUD::hideHud(this);
}

QLabel* QNCommunityDetailController::tableFooterView() const
{
    // The wording depends on the count: 5 comments give the invitation to swipe left for all
    // comments, 4 or fewer the note that there is no more. The label has no parent, so the caller
    // takes it over.
    auto* label = new QLabel(m_commentFrames.size() > 4 ? QStringLiteral("左滑查看") + QNUserTool::allCommentTitle()
                                                        : QStringLiteral("没有更多数据"));
    label->setGeometry(0, 0, platform::Screen::mainScreen().width(), 40);
    label->setFont(platform::systemFont(13));
    label->setAlignment(Qt::AlignCenter);
    platform::ViewColors::setTextColor(label, QColor(Qt::lightGray));
    return label;
}

// The comment section exists only while there are comments. The separator colour is switched in
// the same place, so an empty list shows no lines; it is therefore updated whenever the table asks
// for its sections.
int QNCommunityDetailController::numberOfSectionsInTableView(platform::TableView* tableView)
{
    const bool comments = !m_commentFrames.isEmpty();
    tableView->setSeparatorColor(comments ? QNCommunityStyle::color(QStringLiteral("#cecece"))
                                          : QColor(Qt::transparent));
    return comments ? 3 : 2;
}

int QNCommunityDetailController::numberOfRowsInSection(platform::TableView*, int section)
{
    // The header and the web page are single rows; only section 2 follows the comment list.
    return section == 2 ? int(m_commentFrames.size()) : 1;
}

platform::TableViewCell* QNCommunityDetailController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                            const platform::IndexPath& indexPath)
{
    if (indexPath.section == 0) {
        QNCommunityHeaderCell* cell = QNCommunityHeaderCell::cellWithTableView(tableView);
        // Without a report the header row is still returned, just not filled.
        if (m_community)
            cell->setCommunity(*m_community);
        return cell;
    }
    if (indexPath.section == 1) {
        platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(QNCommunityDetailWebCellID);
        if (!cell) {
            cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, QNCommunityDetailWebCellID);
            platform::ViewColors::setBackgroundColor(cell, QNCommunityStyle::color(QStringLiteral("#eeeeee")));
        }
        platform::WebView* web = webView();
        // A reload may hand out a different cell, so the one web view moves to whichever cell now
        // shows the row. If it is already there, nothing is touched.
        if (web->parentWidget() != cell->contentView()) {
            web->setParent(cell->contentView());
            web->move(0, 0);
            // Qt hides a widget when its parent changes, and the web view also starts hidden, so
            // it must be shown after the move.
            web->show();
        }
        return cell;
    }
    QNCommentCell* cell = QNCommentCell::cellWithTableView(tableView);
    // Set on every pass, as the cell may be new; the praise and report callbacks below come back
    // through it.
    cell->setDelegate(this);
    if (indexPath.row < m_commentFrames.size())
        cell->setCommentFrame(m_commentFrames.at(indexPath.row));
    return cell;
}

// Heights come from three sources: a fixed one for the header, the measured one for the web page,
// and each comment's own layout. A row beyond the list gets 0.
std::optional<double> QNCommunityDetailController::heightForRowAtIndexPath(platform::TableView*,
                                                                           const platform::IndexPath& indexPath)
{
    if (indexPath.section == 0)
        return QNCommunityHeaderCell::cellHeight();
    if (indexPath.section == 1)
        return m_webViewHeight;
    return indexPath.row < m_commentFrames.size() ? m_commentFrames.at(indexPath.row)->cellHeight() : 0;
}

std::optional<double> QNCommunityDetailController::heightForHeaderInSection(platform::TableView*, int section)
{
    // The condition mirrors the one in viewForHeaderInSection; the two must change together, or a
    // header would have height without a view, or a view without height.
    return section == 2 && !m_commentFrames.isEmpty() ? QNCommentHeaderView::heightWithContent() : 0;
}

QWidget* QNCommunityDetailController::viewForHeaderInSection(platform::TableView*, int section)
{
    if (section != 2 || m_commentFrames.isEmpty())
        return nullptr;
    // The header is made once and returned again on later reloads.
    if (!m_sectionHeader) {
        auto* header = new QNCommentHeaderView(QRect(0, 0, platform::Screen::mainScreen().width(), 24));
        header->setText(QStringLiteral("热门评论"));
        m_sectionHeader = header;
    }
    return m_sectionHeader;
}

// Sends the praise with the current user's id and passes empty callbacks, so neither success nor
// failure is shown from here.
void QNCommunityDetailController::praiseSuccessCommentId(const QString& commentId)
{
    QNCommunityParameters parameters;
    parameters.comment_id = commentId;
    parameters.user_id = QNUserTool::user_ID();
    QNCommentTool::praiseComment(parameters, {}, {});
}

void QNCommunityDetailController::reportSuccess(const QString& reason, const QString& commentId)
{
    // A report without a reason sends nothing.
    if (reason.isEmpty())
        return;
    QNCommunityParameters parameters;
    parameters.user_id = QNUserTool::user_ID();
    parameters.report_reason = reason;
    parameters.comment_id = commentId;
    // Both callbacks capture nothing from the page, so the result is shown even if the page has
    // closed meanwhile. Success ignores the number it is given; a failure shows the error's
    // description.
    QNCommentTool::reportComment(
        parameters, [](int) { ProgressHUDVQ::showSuccess(QStringLiteral("举报成功")); },
        [](const platform::Error& error) { ProgressHUDVQ::showError(error.description); });
}
