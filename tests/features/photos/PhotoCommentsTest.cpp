// The comments of a photo against the photo stand-in: the list and its rows, posting, deleting
// one's own, the page counter of load-more, the empty state and the bar following the keyboard.
#include "base/ZREmptyDataShowView.h"
#include "features/photos/ZRCommentTextViewAndButtonView.h"
#include "features/photos/ZRRarUzudOvoCommentTableViewCell.h"
#include "features/photos/ZRRarUzudOvoNewTableViewCell.h"
#include "features/photos/ZRRarUzudOvoPhotoCommentListViewController.h"
#include "features/photos/ZRRarUzudOvoPhotoComments.h"
#include "features/photos/ZRRarUzudOvoPhotoDetailViewController.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextView.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/features/photos/PhotoTestSupport.h"
#include "tools/standin/PhotoApiStandIn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

// Drives the comments of a photo, on their own page and under the photo detail, against a local
// photo server. The fixture starts the server and a window, a helper pushes a page and waits for
// its first comment page, and the tests then work on the comments object that both kinds of page
// offer. They check what is shown as well as the requests that arrived, told apart by service
// code: 1050 lists, 1054 posts, 2005 deletes. A test that needs a user must log in before opening
// a page, because the first list request already carries the mobile.
const QString CommentedGuid = QStringLiteral("880040"); // the newest photo carries the sample comments
const QString Commenter = QStringLiteral("13900000001"); // author of two of them

// Login state lives in a shared object that outlasts a single test, so the fixture logs out at
// both ends. A test that never logs in therefore runs as "unknown", whatever ran before it.
class PhotoCommentsTest : public ::testing::Test {
protected:
    PhotoCommentsTest()
        : photos(standin::PhotoApiStandIn::install(servers.platform))
    {
        featuretest::logOut();
    }
    // Runs even when an ASSERT has left the test early with an alert still up. Such alerts are
    // closed through their cancel button, so that no deletion is confirmed on the way out. The
    // window and the servers still exist at this point, as members are destroyed after the body.
    ~PhotoCommentsTest() override
    {
        for (platform::AlertView* alert : testsupport::shownWidgets<platform::AlertView>())
            alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex());
        featuretest::logOut();
    }

    static void logIn(const QString& mobile)
    {
        ZRUserInfo user;
        user.mobile = mobile;
        ZRAppData::shareInstance().setUserInfo(user);
        ZRAppData::shareInstance().isLogin = true;
    }

    // The comments of a photo on their own page, pushed, once the first answer is in.
    ZRRarUzudOvoPhotoComments* open(const QString& guid)
    {
        return pushedWithComments(
                   ZRRarUzudOvoPhotoCommentListViewController::initPhotoCommentWithPhotoInfo(photo(guid)))
            ->comments();
    }

    // The detail page of a photo, pushed, once its first comment page is in.
    ZRRarUzudOvoPhotoDetailViewController* openDetail(const QString& guid)
    {
        return pushedWithComments(ZRRarUzudOvoPhotoDetailViewController::initPhotoDetailWithPhotoInfo(photo(guid)));
    }

    // Only the guid is filled in; the comment requests need it to name the photo.
    static ZRRarUzudOvoSharedPhotoInfo::Pointer photo(const QString& guid)
    {
        ZRRarUzudOvoPhotoInfo info;
        info.guid = guid;
        return ZRRarUzudOvoSharedPhotoInfo::photoInfo(info);
    }

    // Serves both kinds of page, since it needs nothing but their comments(). The object is tested
    // for null before its page count is read. The wait is an EXPECT because gtest's ASSERT macros
    // need a function returning void; after a timeout the page is still returned. An empty photo
    // also reaches one loaded page, so the wait ends for it too.
    template <class Page>
    Page* pushedWithComments(Page* page)
    {
        window.push(page);
        EXPECT_TRUE(testsupport::waitUntil([&] { return page->comments() && page->comments()->loadedPages() == 1; }));
        return page;
    }

    // Holds the requests of that code since the fixture started, so the counts that the tests
    // compare are running totals, not those of the latest step.
    QList<standin::HttpRequest> requests(const QString& code) const
    {
        return phototest::serviceRequests(servers, code);
    }

    // Types the text into the bar and presses send.
    static void send(ZRRarUzudOvoPhotoComments* page, const QString& text)
    {
        // Setting the text replaces the whole content, the prompt included. The click goes
        // straight to the button, with no focus or keyboard involved; the last test covers a tap
        // through the window.
        ZRCommentTextViewAndButtonView* bar = page->commentTextFieldAndButtonView();
        bar->commentTextView()->setText(text);
        bar->commitButton()->click();
    }

    // Adds comments by another user straight at the server.
    void addComments(const QString& guid, int count)
    {
        // Counts answers, not successes: both callbacks raise it, so a refused post ends the wait
        // as well. They hold a reference to this local, which is why the helper waits for the
        // answers before it returns.
        int answered = 0;
        for (int i = 0; i < count; ++i) {
            auto params = std::make_shared<ZRAddPhotoCommentInterfaceParams>();
            params->guid = guid;
            params->mobile = QStringLiteral("13700000007");
            params->content = QStringLiteral("第%1条").arg(i + 1);
            ZRCivraFirstTermNetworkEngine::shareInstance().addPhotoCommentWithParams(
                params, [&](const auto&) { ++answered; }, [&](const auto&) { ++answered; });
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return answered == count; }));
    }

    featuretest::StandInServers servers;
    standin::PhotoApiStandIn* photos;
    featuretest::NavigationWindow window;
};

// Gives null when the table has no cell for the row or the cell is of another class, so callers
// that are unsure assert on it first.
ZRRarUzudOvoCommentTableViewCell* rowAt(ZRRarUzudOvoPhotoComments* page, int row)
{
    return qobject_cast<ZRRarUzudOvoCommentTableViewCell*>(
        page->commentTableView()->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(row, 0)));
}

} // namespace

// Follows one user through reading and posting: three sample comments, of which rows 0 and 2 are
// the user's own, then several refused texts and one accepted.
TEST_F(PhotoCommentsTest, RowsNameTheUsersOwnCommentsAndPostingAppendsOneButNeverThePromptOrBlanks)
{
    logIn(Commenter);
    auto* page = open(CommentedGuid);
    ASSERT_TRUE(page->isTableShown());
    const auto first = requests(QStringLiteral("1050")).first().query;
    EXPECT_EQ(first.queryItemValue(QStringLiteral("mobile")), Commenter);
    // currentPage is the page asked for, counted from 1, while pageNumber is the number of
    // comments in a page.
    EXPECT_EQ(first.queryItemValue(QStringLiteral("currentPage")), QStringLiteral("1"));
    EXPECT_EQ(first.queryItemValue(QStringLiteral("pageNumber")), QStringLiteral("15"));
    EXPECT_EQ(first.queryItemValue(QStringLiteral("guid")), CommentedGuid);
    ASSERT_EQ(page->commentTableView()->numberOfRowsInSection(0), 3);

    // Own rows say "我" and carry the delete button, with a narrower text; others neither.
    const double w = platform::Screen::mainScreen().width();
    // Someone else's number keeps its first three and last four digits. An own row gives up 25
    // more points of text width for its button: at a width of 320, 267 points against 292.
    const struct {
        int row;
        QString author;
        bool deletable;
    } rows[] = {
        {0, QStringLiteral("我"), true}, {1, QStringLiteral("138****0002"), false}, {2, QStringLiteral("我"), true}};
    for (const auto& c : rows) {
        SCOPED_TRACE(c.row);
        ZRRarUzudOvoCommentTableViewCell* cell = rowAt(page, c.row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->tellPhoneNumLabel()->text(), c.author);
        // A row of another user may have no button at all or a hidden one; both count as not
        // deletable.
        EXPECT_EQ(cell->deleteButton() && cell->deleteButton()->isVisibleTo(cell), c.deletable);
        EXPECT_EQ(cell->contextLabel()->width(), int(w - (c.deletable ? 53 : 28)));
        const auto& comment = page->commentList().at(c.row);
        // The height is computed from the comment alone, before any cell exists, so it must wrap
        // the text at the very width the cell uses. Otherwise long texts would be cut or leave a
        // gap.
        EXPECT_FLOAT_EQ(
            ZRRarUzudOvoCommentTableViewCell::cellHeightWithPhotoData(comment),
            float(ZRRarUzudOvoNewTableViewCell::textHeight(comment.content, w - (c.deletable ? 53 : 28)) + 46));
    }
    testsupport::saveWidgetPicture(window.window.rootViewController()->view(), QStringLiteral("photo-comments"));

    // Blank texts and the prompt are not sent; a long text goes whole.
    for (const QString& text : {QString(), QStringLiteral("  \n "), ZRCommentTextViewAndButtonView::PromptText})
        send(page, text);
    const QString longText(200, QChar(u'好'));
    send(page, longText);
    ASSERT_TRUE(featuretest::waitForTip(&window.window, ZRRarUzudOvoPhotoComments::PostedTip));
    const auto posted = requests(QStringLiteral("1054"));
    // The three refused texts were sent before the long one, so a request from any of them would
    // make this more than one.
    ASSERT_EQ(posted.size(), 1);
    // The prompt is real text inside the view and comes back after a post. Pressing send again
    // would post it if it were not refused by comparison.
    EXPECT_EQ(page->commentTextFieldAndButtonView()->commentTextView()->toPlainText(),
              ZRCommentTextViewAndButtonView::PromptText);
    ASSERT_EQ(page->commentList().size(), 4);
    const ZRRarUzudOvoPhotoCommentInfo mine = page->commentList().last();
    EXPECT_EQ(mine.content, longText);
    EXPECT_EQ(mine.trueMobile, Commenter);
    // The row is added without an id; one arrives only when the list is fetched again. Until then
    // the comment cannot be deleted at the server.
    EXPECT_TRUE(mine.commentId.isEmpty());
    EXPECT_EQ(rowAt(page, 3)->tellPhoneNumLabel()->text(), QStringLiteral("我"));
}

// Walks through the three outcomes of a deletion: cancelled, agreed and refused. In each case the
// list the page holds and the requests sent must tell the same story.
TEST_F(PhotoCommentsTest, DeletingAsksFirstAndRemovesTheRowOnlyWhenTheServerAgrees)
{
    logIn(Commenter);
    auto* page = open(CommentedGuid);
    ZRRarUzudOvoCommentTableViewCell* cell = rowAt(page, 0);
    ASSERT_TRUE(cell && cell->deleteButton());

    // Cancel sends nothing.
    cell->deleteButton()->click();
    auto alerts = testsupport::shownWidgets<platform::AlertView>();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->title(), QStringLiteral("提示"));
    EXPECT_EQ(alerts.first()->message(), ZRRarUzudOvoCommentTableViewCell::DeleteQuestion);
    EXPECT_EQ(alerts.first()->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(alerts.first()->buttonTitleAtIndex(1), QStringLiteral("确定"));
    alerts.first()->dismissWithClickedButtonIndex(0);
    // Lets a request that was wrongly started get out before the check that none was made.
    testsupport::processEvents();
    EXPECT_TRUE(requests(QStringLiteral("2005")).isEmpty());

    cell->deleteButton()->click();
    // Button 1 confirms; only now may a delete request leave.
    testsupport::shownWidgets<platform::AlertView>().first()->dismissWithClickedButtonIndex(1);
    ASSERT_TRUE(featuretest::waitForTip(&window.window, ZRRarUzudOvoPhotoComments::DeletedTip));
    EXPECT_EQ(requests(QStringLiteral("2005")).first().query.queryItemValue(QStringLiteral("commentId")),
              QStringLiteral("5101"));
    ASSERT_EQ(page->commentList().size(), 2);
    // 5101 was the first row, so its neighbour 5102 moves up. The list and the table must shrink
    // together, or rows would show the wrong comments.
    EXPECT_EQ(page->commentList().first().commentId, QStringLiteral("5102"));
    EXPECT_EQ(page->commentTableView()->numberOfRowsInSection(0), 2);

    // A comment the server no longer has stays, with the failure tip.
    ZRRarUzudOvoPhotoCommentInfo gone = page->commentList().last();
    // Called directly, this skips the question, which belongs to the cell's button. The comment
    // passed has no id, so the deletion fails and both remaining comments must stay as they were.
    page->deleteButtonActionWithCommentInfo(ZRRarUzudOvoPhotoCommentInfo{});
    ASSERT_TRUE(featuretest::waitForTip(&window.window, ZRRarUzudOvoPhotoComments::DeleteFailedTip));
    EXPECT_EQ(page->commentList().size(), 2);
    EXPECT_EQ(page->commentList().last(), gone);
}

// Runs without a login throughout, from the empty view through the first post to the movement of
// the bar.
TEST_F(PhotoCommentsTest, LoggedOutNothingIsOwnAndAnEmptyPhotoShowsTheEmptyViewUntilAPost)
{
    // Logged out, "unknown" asks and posts, yet a comment by "unknown" is nobody's own.
    ZRRarUzudOvoPhotoCommentInfo byUnknown;
    byUnknown.trueMobile = QStringLiteral("unknown");
    EXPECT_FALSE(ZRRarUzudOvoCommentTableViewCell::isOwnComment(byUnknown));

    auto* page = open(QStringLiteral("880001"));
    EXPECT_FALSE(page->isTableShown());
    EXPECT_TRUE(page->commentEmptyShowView()->isVisible());
    EXPECT_TRUE(page->commentTextFieldAndButtonView()->isVisible());
    EXPECT_EQ(requests(QStringLiteral("1050")).first().query.queryItemValue(QStringLiteral("mobile")),
              QStringLiteral("unknown"));
    // The texts are gathered from every label in the view, so the check does not depend on their
    // order or nesting.
    QStringList lines;
    for (const QLabel* label : page->commentEmptyShowView()->findChildren<QLabel*>())
        lines << label->text();
    EXPECT_TRUE(lines.contains(QStringLiteral("还没有人发表过评论")));
    EXPECT_TRUE(lines.contains(QStringLiteral("你来做第一名吧")));

    send(page, QStringLiteral("第一"));
    ASSERT_TRUE(featuretest::waitForTip(&window.window, ZRRarUzudOvoPhotoComments::PostedTip));
    ASSERT_TRUE(page->isTableShown());
    EXPECT_EQ(page->commentTableView()->numberOfRowsInSection(0), 1);
    // The author "unknown" is shown whole, neither masked like a number nor replaced by "我", and
    // the row gets no delete button although this very page posted it.
    EXPECT_EQ(rowAt(page, 0)->tellPhoneNumLabel()->text(), QStringLiteral("unknown"));
    EXPECT_FALSE(rowAt(page, 0)->deleteButton());

    // The bar rides on the keyboard and comes back down.
    const int h = platform::Screen::mainScreen().height();
    // Posts the notification by hand, so no text view needs the focus. The keyboard's height loses
    // its fraction: on a screen 568 high the 56-point bar goes to 568 − 56 − 216 = 296, not 295.4.
    platform::NotificationCenter::defaultCenter().post(
        platform::KeyboardNotifier::WillShowNotification, QVariant(),
        {{platform::KeyboardNotifier::FrameEndUserInfoKey, QRectF(0, h - 216.6, 320, 216.6)}});
    EXPECT_EQ(page->commentTextFieldAndButtonView()->geometry().y(), h - 56 - 216);
    platform::NotificationCenter::defaultCenter().post(platform::KeyboardNotifier::WillHideNotification);
    EXPECT_EQ(page->commentTextFieldAndButtonView()->geometry().y(), h - 56);
}

// Guards the page counter: it must come from the answers received, not from the number of rows,
// which a post changes.
TEST_F(PhotoCommentsTest, LoadMoreAsksForThePageAfterTheLastOneReceivedWhateverWasPosted)
{
    const QString guid = QStringLiteral("880002");
    // One more than a page holds, so that a second page exists. They are posted before the login
    // and under another number.
    addComments(guid, 16);
    logIn(Commenter);
    auto* page = open(guid);
    ASSERT_EQ(page->commentList().size(), 15);
    send(page, QStringLiteral("新的一条"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->commentList().size() == 16; }));

    // Looks up the latest request each time it is called, so the wait for the request count has to
    // come first.
    const auto currentPageOfLast = [&] {
        return requests(QStringLiteral("1050")).last().query.queryItemValue(QStringLiteral("currentPage"));
    };
    page->loadMoreTriggered();
    ASSERT_TRUE(testsupport::waitUntil([&] { return requests(QStringLiteral("1050")).size() == 2; }));
    // The request alone is not enough: the counter moves when the answer arrives, and the next
    // load-more depends on it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->loadedPages() == 2; }));
    EXPECT_EQ(currentPageOfLast(), QStringLiteral("2")); // 16 rows would have asked for page 3
    // Page 3 is empty: it is asked for again next time.
    page->loadMoreTriggered();
    ASSERT_TRUE(testsupport::waitUntil([&] { return requests(QStringLiteral("1050")).size() == 3; }));
    EXPECT_EQ(currentPageOfLast(), QStringLiteral("3"));
    page->loadMoreTriggered();
    ASSERT_TRUE(testsupport::waitUntil([&] { return requests(QStringLiteral("1050")).size() == 4; }));
    // The empty answer left the counter at 2, so the next page is 2 + 1 = 3 once more. Comments
    // added later can thus still be found.
    EXPECT_EQ(currentPageOfLast(), QStringLiteral("3"));

    // A refresh starts over from page 1.
    page->refreshControlTriggered();
    ASSERT_TRUE(testsupport::waitUntil([&] { return requests(QStringLiteral("1050")).size() == 5; }));
    // At least 16 rows were held before, so exactly 15 shows that the refresh replaced the list
    // instead of adding to it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->commentList().size() == 15; }));
    EXPECT_EQ(page->loadedPages(), 1);
}

// The same comments object as on the comment page, here placed below the photo's buttons. It goes
// from empty through a first post and a refresh to the deletion of that post.
TEST_F(PhotoCommentsTest, TheDetailPageListsTheCommentsUnderTheButtonsBehindAHeader)
{
    logIn(Commenter);
    auto* detail = openDetail(QStringLiteral("880001"));
    ZRRarUzudOvoPhotoComments* comments = detail->comments();
    ASSERT_TRUE(comments && comments->loadedPages() == 1);
    // No comments: the empty view (no image) in the table's place, and the bar.
    EXPECT_FALSE(comments->isTableShown());
    EXPECT_TRUE(comments->commentEmptyShowView()->isVisible());
    // QRect's bottom() is the last pixel row inside, so 1 is added to reach the true edge before
    // the gap of 14.
    EXPECT_EQ(comments->commentEmptyShowView()->geometry().top(), detail->praiseButton()->geometry().bottom() + 1 + 14);
    EXPECT_TRUE(comments->commentTextFieldAndButtonView()->isVisible());

    send(comments, QStringLiteral("好照片"));
    ASSERT_TRUE(featuretest::waitForTip(&window.window, ZRRarUzudOvoPhotoComments::PostedTip));
    ASSERT_TRUE(comments->isTableShown());
    EXPECT_FALSE(comments->commentEmptyShowView()->isVisible());
    platform::TableView* table = comments->commentTableView();
    EXPECT_EQ(table->geometry(), comments->commentEmptyShowView()->geometry());
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    // Asked for directly, the header belongs to the caller, hence the delete below.
    const QWidget* header = comments->viewForHeaderInSection(table, 0);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->findChild<QLabel*>()->text(), QStringLiteral("评论"));
    delete header;
    // The header shows whole: the first comment starts below all of its 35 points.
    EXPECT_EQ(table->rectForHeaderInSection(0).height(), 35);
    EXPECT_GE(table->rectForRowAtIndexPath({0, 0}).top(), table->rectForHeaderInSection(0).bottom());
    testsupport::saveWidgetPicture(window.window.rootViewController()->view(), QStringLiteral("photo-detail-comments"));

    // A posted comment has no id until a refresh: deleting it sends none and the row stays.
    comments->deleteButtonActionWithCommentInfo(comments->commentList().first());
    ASSERT_TRUE(featuretest::waitForTip(&window.window, ZRRarUzudOvoPhotoComments::DeleteFailedTip));
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    comments->refreshControlTriggered();
    // Waits for an id, not for a row count: there is one comment before and after the refresh, so
    // the count would tell nothing.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return !comments->commentList().isEmpty() && !comments->commentList().first().commentId.isEmpty(); }));
    // Deleting the last comment leaves the table shown, without rows.
    comments->deleteButtonActionWithCommentInfo(comments->commentList().first());
    ASSERT_TRUE(featuretest::waitForTip(&window.window, ZRRarUzudOvoPhotoComments::DeletedTip));
    // Unlike a photo that is opened without comments, this does not bring the empty view back.
    EXPECT_TRUE(comments->isTableShown());
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
}

// Uses clicks through the window, since focus and the widget actually under the pointer decide the
// outcome here.
TEST_F(PhotoCommentsTest, TheTapThatPutsTheKeyboardAwaySendsAndAClickBesideTheRaisedBarEndsTheEditing)
{
    logIn(Commenter);
    auto* detail = openDetail(QStringLiteral("880001"));
    ZRRarUzudOvoPhotoComments* comments = detail->comments();
    ASSERT_TRUE(comments && comments->loadedPages() == 1);
    ZRCommentTextViewAndButtonView* bar = comments->commentTextFieldAndButtonView();
    const int resting = bar->geometry().bottom();

    testsupport::clickInWindow(bar->commentTextView());
    ASSERT_TRUE(bar->commentTextView()->hasFocus());
    // The bar must have risen by more than the 216 points of the keyboard's height; without that
    // the following click would land on the bar itself.
    ASSERT_LT(bar->geometry().bottom(), platform::Screen::mainScreen().height() - 216);
    // The bar's old place shows the page now: a click there reaches it and ends the editing.
    testsupport::clickInWindow(bar->parentWidget(), QPoint(bar->x() + bar->width() / 2, resting - 5));
    EXPECT_FALSE(bar->commentTextView()->hasFocus());
    EXPECT_EQ(bar->geometry().bottom(), resting);

    testsupport::clickInWindow(bar->commentTextView());
    ASSERT_TRUE(bar->commentTextView()->hasFocus());
    // The keys go to whatever widget has the focus, as real typing does. That exactly "ok" remains
    // shows that the prompt was cleared when editing began.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ok"));
    EXPECT_EQ(bar->commentTextView()->toPlainText(), QStringLiteral("ok"));
    // One tap on send posts the text, though it also puts the keyboard (and the bar) down.
    testsupport::clickInWindow(bar->commitButton());
    ASSERT_TRUE(featuretest::waitForTip(&window.window, ZRRarUzudOvoPhotoComments::PostedTip));
    EXPECT_FALSE(bar->commentTextView()->hasFocus());
    EXPECT_EQ(bar->geometry().bottom(), resting);
    // Exactly one: the tap must neither be lost when the bar moves nor post twice.
    EXPECT_EQ(comments->commentList().size(), 1);
}
