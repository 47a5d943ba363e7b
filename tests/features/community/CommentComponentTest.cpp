// The comment bar, the input panel and the host contract every commented page follows; comment
// rows with praise and the report dialog; the section header.
#include "CommunityTestSupport.h"

#include "base/QNTextView.h"
#include "features/account/ZRLoginViewController.h"
#include "features/community/QNCommentBarView.h"
#include "features/community/QNCommentCell.h"
#include "features/community/QNCommentHeaderView.h"
#include "features/community/QNCommentHost.h"
#include "features/community/QNCommentView.h"
#include "features/community/QNReportAlertView.h"
#include "platform/Animation.h"
#include "platform/BarButtonItem.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/TextField.h"

#include <QTest>

using communitytest::PageTest;

namespace {

// Keeps what the cell tells its delegate, in order and with repeats, so that a test can compare
// both the content and the number of calls. In a report the reason comes first, then the comment's
// id.
struct CellObserver : QNCommentCellDelegate {
    QStringList praised;
    QList<QPair<QString, QString>> reported;
    void praiseSuccessCommentId(const QString& id) override { praised << id; }
    void reportSuccess(const QString& reason, const QString& id) override { reported.append({reason, id}); }
};

// Builds the frames for one comment whose id is fixed at "c9"; the observers expect that id back.
// Praise count and status are passed through untouched, so a test can leave the count as an
// invalid variant or the status as a null string.
std::shared_ptr<QNCommentFrames> framesOf(const QVariant& praises, const QString& status)
{
    QNComment comment;
    comment.comment_id = QStringLiteral("c9");
    comment.user_name = QStringLiteral("老街坊");
    comment.content = QStringLiteral("顶");
    comment.comment_zan_num = praises;
    comment.status = status;
    return std::make_shared<QNCommentFrames>(comment);
}

} // namespace

// The title is the bar's store for the count: a title is set, then read back as a number, with no
// separate field in between as far as the caller can see.
TEST(QNCommentBarView, CountButtonTitleReadsAsAnIntegerAndItsTapGoesToTheHost)
{
    struct Host : QNCommentBarViewDelegate {
        int taps = 0;
        void clickCommentBtnJumpToAllComment() override { ++taps; }
    } host;
    const int W = platform::Screen::mainScreen().width();
    QNCommentBarView bar(QRect(0, 600, W, 45));
    bar.setDelegate(&host);
    struct Case {
        QString title;
        int number;
    };
    // Leading digits count and the rest is dropped, so "7条" reads as 7. A title with no digits in
    // front, or an empty one, reads as 0.
    for (const Case& c : {Case{"12", 12}, Case{"", 0}, Case{"abc", 0}, Case{"7条", 7}}) {
        bar.setCommentBtnTitle(c.title);
        EXPECT_EQ(bar.getCommNumForCommentBtn(), c.number) << c.title.toStdString();
    }
    // The button ends at the right edge and is centred in the 45 high bar: 10 above, 25 of button,
    // 10 below. The field's W - 86 leaves 25 for gaps beside the 61 wide button.
    EXPECT_EQ(bar.commBtn()->geometry(), QRect(W - 61, 10, 61, 25));
    EXPECT_EQ(bar.inputTextField()->geometry().width(), W - 86);
    EXPECT_EQ(bar.inputTextField()->placeholder(), QStringLiteral("评论"));
    bar.commBtn()->click();
    EXPECT_EQ(host.taps, 1);
}

TEST(QNCommentView, ConfirmFollowsTheTextAndLayoutPassesKeepOneOfEachPart)
{
    // The width has to be set before the panel is built, because the expected heights belong to
    // 375: 361 * 89 / 306 is about 105 for the text view, and 50 + 105 + 15 gives about 170 for
    // the panel.
    communitytest::ScreenWidth screen(375);
    QNCommentView panel;
    EXPECT_NEAR(panel.height(), 50 + 361.0 * 89 / 306 + 15, 1);
    EXPECT_NEAR(panel.textView()->height(), 105, 1);
    EXPECT_FALSE(panel.composeBtn()->isEnabled());
    // Setting the text from code must move the button as typing does, and at once: no event loop
    // runs between the change and the check.
    panel.textView()->setText(QStringLiteral("好"));
    EXPECT_TRUE(panel.composeBtn()->isEnabled());
    panel.textView()->setText(QString());
    EXPECT_FALSE(panel.composeBtn()->isEnabled());

    // Text is put in before the repeated layout so that a text view rebuilt by a pass would show
    // up as lost text, even if the number of views stayed right.
    panel.textView()->setText(QStringLiteral("正在写的评论"));
    for (int i = 0; i < 3; ++i)
        panel.layoutSubviews();
    // This search goes through the whole tree, while the two below look at direct children, so
    // that labels or buttons inside a part are not counted as the panel's own. The two buttons are
    // cancel and compose.
    EXPECT_EQ(panel.findChildren<QNTextView*>().size(), 1);
    EXPECT_EQ(panel.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(panel.findChildren<platform::Button*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
    EXPECT_EQ(panel.textView()->text(), QStringLiteral("正在写的评论"));
    EXPECT_EQ(panel.titleLabel()->text(), QStringLiteral("写评论"));
}

// One cell takes several comments in turn, as a reused row does, then a run of taps. Status is
// compared as text: "0" means praised, while "00", equal to it as a number, does not.
TEST(QNCommentCell, PraiseCountsFromTheTitleAndOnlyTheTextZeroMarksPraised)
{
    CellObserver observer;
    QNCommentCell cell(platform::TableViewCell::Style::Subtitle, QNCommentCell::ReuseIdentifier);
    cell.setDelegate(&observer);
    struct Case {
        QVariant praises;
        QString status;
        QString title;
        bool red;
    };
    const Case cases[] = {
        {QVariant(), QString(), "0", false}, // missing count and status: "0", not praised
        {-3, QStringLiteral("1"), "0", false}, // negative count
        {4, QStringLiteral("0"), "4", true},
        {12, QStringLiteral("00"), "12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // The cell is not reset between cases, so each comment must overwrite what the previous
        // one left. The last case follows a red one and has to turn the title grey again.
        cell.setCommentFrame(framesOf(c.praises, c.status));
        EXPECT_EQ(cell.cellView()->likeButton()->title(), c.title);
        EXPECT_EQ(cell.cellView()->likeButton()->titleColor(), QColor(c.red ? "#f97070" : "#999999"));
    }

    // Three taps on a count of 4: 7, praised, three notices; the button grows to twice its size
    // and comes back.
    platform::ManualClock clock;
    // The clock goes in before the driver and the driver's scope ends before the clock is taken
    // out, so no animation outlives the time it runs on.
    platform::Clock::setCurrent(&clock);
    {
        testsupport::ManualAnimationDriver animations(clock);
        // The test holds on to the frames it gives the cell, because the taps must change the
        // comment behind them too and not just the title on the button.
        std::shared_ptr<QNCommentFrames> frames = framesOf(4, QStringLiteral("1"));
        cell.setCommentFrame(frames);
        platform::Button* like = cell.cellView()->likeButton();
        const QRect resting = like->geometry();
        for (int i = 0; i < 3; ++i) {
            // The signal is sent directly, since the cell acts on the press and not on a full
            // click. Being praised does not stop further praise: the title goes 4, 5, 6, 7, and
            // each tap sends its own notice.
            emit like->pressed();
            animations.advance(600);
        }
        EXPECT_EQ(like->title(), QStringLiteral("7"));
        EXPECT_EQ(observer.praised, (QStringList{"c9", "c9", "c9"}));
        // The new state is written back into the shared comment. A cell that is given these frames
        // again would otherwise show the old count of 4 in grey.
        EXPECT_EQ(frames->comment().status, QStringLiteral("0"));
        EXPECT_EQ(frames->comment().comment_zan_num.toInt(), 7);
        // A fourth press shows the two halves of the animation: at 500 the button is twice as wide
        // around an unmoved centre, and 600 later it is back to the exact starting rectangle.
        // Tolerance 1 covers rounding to whole pixels.
        emit like->pressed();
        animations.advance(500);
        EXPECT_NEAR(like->width(), 2 * resting.width(), 1);
        EXPECT_EQ(like->geometry().center(), resting.center());
        animations.advance(600);
        EXPECT_EQ(like->geometry(), resting);
    }
    // The clock is a local of this test; leaving it installed would have later tests read a
    // destroyed object.
    platform::Clock::setCurrent(nullptr);
}

TEST(QNCommentHeaderView, IsThirtySixForAnythingAndIndentsItsText)
{
    // An invalid variant, a text and a number give the same height, so callers may ask before they
    // have any content.
    for (const QVariant& content : {QVariant(), QVariant(QStringLiteral("x")), QVariant(3)})
        EXPECT_EQ(QNCommentHeaderView::heightWithContent(content), 36);
    QNCommentHeaderView header(QRect(0, 0, 375, 24));
    header.setText(QStringLiteral("热门<评论>"));
    // The label takes rich text, which is how the indent is made. The angle brackets in a title
    // must therefore be escaped, or "<评论>" would be read as a tag and vanish.
    EXPECT_TRUE(header.textLabel()->text().contains(QStringLiteral("text-indent:12px")));
    EXPECT_TRUE(header.textLabel()->text().contains(QStringLiteral("热门&lt;评论&gt;")));
    EXPECT_EQ(header.textLabel()->geometry(), QRect(15, 4, 375 - 21, 24 - 8));
}

// Adds nothing to PageTest; it gives these tests their own suite name with the window and the
// clock they need.
class ReportDialogTest : public PageTest {};

// The cell view opens the dialog, the dialog hands back the chosen reason, and the cell adds the
// comment's id before it tells its delegate.
TEST_F(ReportDialogTest, OneReasonAtATimeConfirmReportsItCancelNeverNotifies)
{
    CellObserver observer;
    // The cell is made as a child of the top page's view, so it belongs to a shown window whose
    // root view can take the cover and the dialog.
    auto* cell = new QNCommentCell(platform::TableViewCell::Style::Subtitle, QNCommentCell::ReuseIdentifier,
                                   window.top()->view());
    cell->setDelegate(&observer);
    cell->setCommentFrame(framesOf(1, QStringLiteral("1")));
    QNCommentCellView* view = cell->cellView();
    QWidget* root = window.window.rootViewController()->view();

    emit view->reportButton()->pressed();
    // The checks below go through this pointer, so the test must stop here if the press opened
    // nothing.
    ASSERT_TRUE(view->reportView());
    EXPECT_EQ(view->reportView()->parentWidget(), root);
    EXPECT_EQ(view->cover()->parentWidget(), root);
    const QSize screen = platform::Screen::mainScreen().size();
    // Both parts lie on the root view and not on the row, so the dialog is centred on the whole
    // screen. On 375 by 667 it would start at (50, 208), with integer division dropping the half.
    EXPECT_EQ(view->reportView()->geometry(), QRect((screen.width() - 275) / 2, (screen.height() - 250) / 2, 275, 250));
    advance(1000);
    EXPECT_DOUBLE_EQ(platform::Animation::opacity(view->cover()), 0.5);

    QNReportAlertView* dialog = view->reportView();
    const QList<QNButton*> reasons = dialog->reasonButtons();
    ASSERT_EQ(reasons.size(), 4);
    EXPECT_EQ(reasons[3]->title(), QStringLiteral("激进时政、敏感信息"));
    // Choosing the second reason must release the first. A click on the row already chosen leaves
    // it chosen instead of toggling it off, so the confirm below still has a reason.
    reasons[0]->click();
    reasons[1]->click();
    reasons[1]->click(); // the chosen row again: nothing changes
    EXPECT_FALSE(reasons[0]->isSelected());
    EXPECT_TRUE(reasons[1]->isSelected());
    emit dialog->confirmButton()->pressed();
    EXPECT_EQ(observer.reported, (QList<QPair<QString, QString>>{{QStringLiteral("广告及垃圾信息"), "c9"}}));
    // The dialog is checked straight after the press, the cover only after the clock has moved and
    // pending events have run. The local dialog pointer must not be used from here on.
    EXPECT_FALSE(view->reportView());
    advance(1000);
    testsupport::processEvents();
    EXPECT_FALSE(view->cover());

    // Cancel tells nothing; confirm without a reason hands an empty one on.
    emit view->reportButton()->pressed();
    // The view is asked for its dialog again, because each press on the report button opens a new
    // one after the last has closed.
    emit view->reportView()->cancelButton()->pressed();
    EXPECT_EQ(observer.reported.size(), 1);
    advance(1000);
    emit view->reportButton()->pressed();
    emit view->reportView()->confirmButton()->pressed();
    ASSERT_EQ(observer.reported.size(), 2);
    // Confirm does not insist on a choice: the delegate is still called, with an empty reason, and
    // has to cope with that.
    EXPECT_TRUE(observer.reported[1].first.isEmpty());
    advance(1000);
}

namespace {

// A commented page: a navigation item with two items, the host over its view.
class HostPage : public platform::ViewController {
public:
    // The items are set in the constructor, before viewDidLoad makes the host, since the host
    // switches both off while its panel is up and on again afterwards.
    HostPage()
    {
        navigationItem()->setLeftBarButtonItem(new platform::BarButtonItem(QStringLiteral("返回")));
        navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(QStringLiteral("分享")));
    }
    // Null until the view is loaded; the tests reach it after the page has been pushed.
    QNCommentHost* host = nullptr;
    int sent = 0;

protected:
    void viewDidLoad() override
    {
        const QSize screen = platform::Screen::mainScreen().size();
        // The page's view starts 64 below the top of the screen, so positions in it are 64 less
        // than on the screen. On a height of 667 the bar's y is 558, and 64 + 558 + 45 ends at
        // 667. The 3 is the starting comment count.
        host = new QNCommentHost(this, view(), 64);
        host->addCommentBar(QRect(0, screen.height() - 45 - 64, screen.width(), 45), 3);
        host->addCommentView();
        // Path of the request, name of the form field that carries the item's id, and the id
        // itself. This is what lets one host serve pages with different kinds of items.
        host->setSendTarget(QStringLiteral("community/send_comments"), QStringLiteral("community_id"),
                            QStringLiteral("5002"));
        host->setCommentSent([this] { ++sent; });
    }
};

} // namespace

class HostContractTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The notifier is shared by the whole process, and one test here changes its height. It is
        // set before the page is pushed and set back in TearDown, so that tests do not depend on
        // their order.
        platform::KeyboardNotifier::shared().setKeyboardHeight(216);
        page = new HostPage;
        window.push(page);
    }
    void TearDown() override
    {
        // Editing ends while the page and its window still exist, because hiding the keyboard
        // makes the host move its panel. The base class takes its things down last.
        platform::KeyboardNotifier::endEditing(&window.window);
        platform::KeyboardNotifier::shared().setKeyboardHeight(216);
        PageTest::TearDown();
    }
    // Focuses the bar's field, as a tap does, and lets the panel come up.
    void raisePanel()
    {
        // The keyboard that the bar's field brings up hands the focus to the panel.
        page->host->commentBar()->inputTextField()->becomeFirstResponder();
        // A failed ASSERT leaves just this helper and not the calling test, so a test that goes on
        // after it may report further failures with the same cause.
        ASSERT_TRUE(panel()->textView()->hasFocus());
        advance(300);
    }
    QNCommentView* panel() const { return page->host->commentView(); }

    HostPage* page = nullptr;
};

// The panel waits below the screen and is moved by a translation. Each expected value is the
// keyboard's height plus the panel's height plus the 64 by which the page's view is set down.
TEST_F(HostContractTest, PanelSitsRightAboveTheKeyboardAndFollowsItsHeight)
{
    const int H = platform::Screen::mainScreen().height();
    const double panelHeight = panel()->height();
    EXPECT_EQ(panel()->y(), H);
    raisePanel();
    QWidget* cover = page->host->cover();
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->geometry(), platform::Screen::mainScreen().bounds());
    EXPECT_DOUBLE_EQ(platform::Animation::opacity(cover), 0.6);
    // With a panel 170 high this is -216 - 170 - 64 = -450. The 64 is needed because the panel
    // rests at y = H in the page's view, which is H + 64 on the screen.
    EXPECT_DOUBLE_EQ(page->host->panelTranslation(), -216 - panelHeight - 64);
    EXPECT_TRUE(panel()->textView()->hasFocus());
    EXPECT_FALSE(page->navigationItem()->leftBarButtonItem()->isEnabled());
    EXPECT_FALSE(page->navigationItem()->rightBarButtonItem()->isEnabled());
    // On the screen the panel's bottom meets the keyboard's top.
    EXPECT_NEAR(64 + panel()->y() + panelHeight, H - 216, 1);

    // A second will-show while covered changes nothing; a taller keyboard moves the panel up.
    platform::NotificationCenter::defaultCenter().post(
        platform::KeyboardNotifier::WillShowNotification, QVariant(),
        {{platform::KeyboardNotifier::FrameEndUserInfoKey, QRectF(0, 0, 1, 400)}});
    // The notice claimed a height of 400, yet cover and translation are the same as before: a
    // will-show that finds the cover in place is ignored. Otherwise covers would pile up.
    EXPECT_EQ(page->host->cover(), cover);
    EXPECT_DOUBLE_EQ(page->host->panelTranslation(), -216 - panelHeight - 64);
    // A real change of height takes effect even while covered. From 216 to 253 the panel rises by
    // 37, without a new focus change.
    platform::KeyboardNotifier::shared().setKeyboardHeight(253);
    advance(300);
    EXPECT_DOUBLE_EQ(page->host->panelTranslation(), -253 - panelHeight - 64);
    EXPECT_NEAR(64 + panel()->y() + panelHeight, H - 253, 1);

    // Hiding: cover gone, panel back below the screen, the items on again.
    platform::KeyboardNotifier::endEditing(page->view());
    advance(300);
    testsupport::processEvents();
    EXPECT_FALSE(page->host->cover());
    EXPECT_DOUBLE_EQ(page->host->panelTranslation(), 0);
    EXPECT_EQ(panel()->y(), H);
    EXPECT_TRUE(page->navigationItem()->leftBarButtonItem()->isEnabled());
    EXPECT_TRUE(page->navigationItem()->rightBarButtonItem()->isEnabled());
}

TEST_F(HostContractTest, CancellingThrowsTheTextAway)
{
    raisePanel();
    panel()->textView()->setText(QStringLiteral("算了"));
    // Text, button and focus are checked with no time passing, so the clearing does not wait for
    // the panel to slide away.
    panel()->cancelBtn()->click();
    EXPECT_TRUE(panel()->textView()->text().isEmpty());
    EXPECT_FALSE(panel()->composeBtn()->isEnabled());
    EXPECT_FALSE(panel()->textView()->hasFocus());
}

// Real key and mouse events are used here, so the path from the keyboard to the request is covered
// and not just the setters.
TEST_F(HostContractTest, ATextWrittenLoggedOutIsThrownAwayAndNeverSentWithTheNextOne)
{
    raisePanel();
    QTest::keyClicks(panel()->textView(), QStringLiteral("nice12"));
    ASSERT_TRUE(panel()->composeBtn()->isEnabled());
    QTest::mouseClick(panel()->composeBtn(), Qt::LeftButton);
    // The login page is pushed over the commented page, and the text is dropped at that moment. No
    // request may have gone out for it.
    EXPECT_TRUE(qobject_cast<ZRLoginViewController*>(window.top()));
    EXPECT_TRUE(panel()->textView()->text().isEmpty());
    EXPECT_FALSE(panel()->composeBtn()->isEnabled());
    EXPECT_TRUE(station.requestsTo(QStringLiteral("community/send_comments")).isEmpty());

    communitytest::Station::logIn();
    window.navigation->popViewControllerAnimated(false);
    advance(600);
    raisePanel();
    QTest::keyClicks(panel()->textView(), QStringLiteral("good day 1"));
    QTest::mouseClick(panel()->composeBtn(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->sent == 1; }));
    // The exact text matters: had the first one survived the trip through the login, the station
    // would have received "nice12" in front of it.
    EXPECT_EQ(station.lastForm(QStringLiteral("community/send_comments")).value("content"), QStringLiteral("good day 1"));
}

TEST_F(HostContractTest, AnAcceptedCommentCountsAndClearsARefusedOneStays)
{
    communitytest::Station::logIn();
    raisePanel();
    panel()->textView()->setText(QStringLiteral("路灯终于修好了"));
    panel()->composeBtn()->click();
    // The button goes off as soon as the request leaves, before any answer, so a second click
    // cannot send the same text twice.
    EXPECT_FALSE(panel()->composeBtn()->isEnabled());
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->sent == 1; }));
    const communitytest::Form form = station.lastForm(QStringLiteral("community/send_comments"));
    // The whole form is compared, so a missing, renamed or additional field fails. The user's
    // fields come from the logged-in account, the id and its field name from the host's send
    // target.
    EXPECT_EQ(form,
              (communitytest::Form{{"user_id", "7001"},
                                   {"user_name", QStringLiteral("晨跑的人")},
                                   {"user_url", "http://127.0.0.1:1/avatar.png"},
                                   {"mobile", "13900000001"},
                                   {"type", "1"},
                                   {"community_id", "5002"},
                                   {"content", QStringLiteral("路灯终于修好了")}}));
    // The host raises the bar's count itself, 3 + 1 = 4, without asking the station for the number
    // again.
    EXPECT_EQ(page->host->commentBar()->getCommNumForCommentBtn(), 4);
    EXPECT_TRUE(panel()->textView()->text().isEmpty());
    EXPECT_TRUE(waitForHud(QStringLiteral("评论发送成功")));
    EXPECT_EQ(
        station.community->comments()->comments(QStringLiteral("community"), QStringLiteral("5002")).first().content,
        QStringLiteral("路灯终于修好了"));

    // The station refuses a comment on an item it does not know: the text stays for another try.
    page->host->setSendTarget(QStringLiteral("community/send_comments"), QStringLiteral("community_id"),
                              QStringLiteral("nope"));
    panel()->textView()->setText(QStringLiteral("再说一遍"));
    panel()->composeBtn()->click();
    EXPECT_TRUE(waitForHud(QStringLiteral("评论发送失败")));
    EXPECT_EQ(panel()->textView()->text(), QStringLiteral("再说一遍"));
    // A refusal undoes the switching off of the button but keeps the text. The count stays at 4
    // and the page's callback is not run a second time.
    EXPECT_TRUE(panel()->composeBtn()->isEnabled());
    EXPECT_EQ(page->host->commentBar()->getCommNumForCommentBtn(), 4);
    EXPECT_EQ(page->sent, 1);
}
