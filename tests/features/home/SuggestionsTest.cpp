/*
 * Runs the feedback form and the feedback list against a local test platform. Both talk to the
 * same path, /exter.shtml, and the serviceType in the query tells them apart: 1006 sends a text,
 * 1046 fetches the list. A test uses the platform's built-in answers or replaces the route with
 * its own, then waits for a tip, a row count or a request count before it checks the result. The
 * user comes from the shared ZRAppData, which has to be filled in before a page that depends on it
 * is made.
 */
#include "features/home/ZRFeedBackTableViewCell.h"
#include "features/home/ZRSuggestListViewController.h"
#include "features/home/ZRSuggestViewController.h"
#include "tests/features/FeatureStandIn.h"

#include <QPointer>
#include <QTest>
#include <QUrlQuery>
#include <memory>

namespace {

// Gives the value from the earliest request of that service type, even when later ones exist. Full
// decoding turns percent-encoded text, spaces and line breaks back into what was typed. "<not
// sent>" means no such request was made, whereas an empty string means the request lacked the key
// or had no value for it.
QString sentField(const featuretest::StandInServers& servers, const QString& serviceType, const QString& key)
{
    for (const standin::HttpRequest& request : servers.requestsTo(QStringLiteral("/exter.shtml"))) {
        if (request.query.queryItemValue(QStringLiteral("serviceType")) == serviceType)
            return request.query.queryItemValue(key, QUrl::FullyDecoded);
    }
    return QStringLiteral("<not sent>");
}

// Filters by service type because form and list share one path; each comparison adds 0 or 1.
qsizetype sentCount(const featuretest::StandInServers& servers, const QString& serviceType)
{
    qsizetype count = 0;
    for (const standin::HttpRequest& request : servers.requestsTo(QStringLiteral("/exter.shtml")))
        count += request.query.queryItemValue(QStringLiteral("serviceType")) == serviceType;
    return count;
}

class Suggestions : public ::testing::Test {
protected:
    featuretest::StandInServers servers;
    featuretest::NavigationWindow window;
};

} // namespace

TEST(ZRSuggestViewController, OnlyTextsWithSomethingBesidesBlanksAndThePlaceholderAreSent)
{
    // Surrounding blanks are disregarded for the decision, so the placeholder with spaces and a
    // line break around it is still refused. One extra full stop makes it a different text, which
    // may be sent.
    const struct {
        const char* text;
        bool sendable;
    } cases[] = {
        {"", false},
        {"   ", false},
        {"\n\t \n", false},
        {"请输入您的反馈信息", false},
        {"  请输入您的反馈信息\n", false},
        {"好", true},
        {"  声音太小\n", true},
        {"请输入您的反馈信息。", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZRSuggestViewController::isSendable(QString::fromUtf8(c.text)), c.sendable) << c.text;
}

TEST_F(Suggestions, SendsTheTextAsTypedAndTellsTheOutcome)
{
    auto* page = new ZRSuggestViewController;
    window.push(page);
    // isVisibleTo asks about visibility relative to the page's view, so the result does not depend
    // on the window being on screen.
    EXPECT_FALSE(page->suggestlistButton()->isVisibleTo(page->view())); // logged out
    EXPECT_EQ(page->suggestTextView()->text(), ZRSuggestViewController::Placeholder);

    page->suggestTextView()->setText("   \n");
    page->submitButtonTouched();
    EXPECT_TRUE(featuretest::waitForTip(&window.window, "反馈信息不能为空"));
    // The blank text must be stopped on the form, before any request goes out.
    EXPECT_EQ(sentField(servers, "1006", "advice"), "<not sent>");

    page->suggestTextView()->setText("  声音太小\n");
    page->submitButtonTouched();
    ASSERT_TRUE(featuretest::waitForTip(&window.window, "意见反馈成功"));
    // Trimming serves the check alone: the text goes out with its leading spaces and final line
    // break.
    EXPECT_EQ(sentField(servers, "1006", "advice"), "  声音太小\n");
    // Without a logged-in user the mobile is sent as "unknown".
    EXPECT_EQ(sentField(servers, "1006", "mobile"), "unknown");
    EXPECT_EQ(sentField(servers, "1006", "adviceType"), "其他");
    EXPECT_EQ(page->suggestTextView()->text(), "  声音太小\n");

    // From here the platform refuses with status "1", and its desc text must show up as the tip.
    servers.platform.route(QByteArray("GET"), QStringLiteral("/exter.shtml"), [](const standin::HttpRequest&) {
        return standin::HttpResponse::json(R"({"status":"1","desc":"提交失败"})");
    });
    // The form still holds the text of the accepted send, so it passes the blank check again.
    page->submitButtonTouched();
    EXPECT_TRUE(featuretest::waitForTip(&window.window, "提交失败"));
}

TEST_F(Suggestions, TheListShowsEachFeedbackWithItsTime)
{
    // Set before the form is made; with a login its list button is visible, unlike in the
    // logged-out test above.
    ZRAppData::shareInstance().isLogin = true;
    ZRAppData::shareInstance().userInfo->mobile = "13900000001";
    auto* form = new ZRSuggestViewController;
    window.push(form);
    EXPECT_TRUE(form->suggestlistButton()->isVisibleTo(form->view()));

    auto* page = new ZRSuggestListViewController;
    window.push(page);
    // The platform's built-in list for this user has two entries; the rows appear once the answer
    // has been handled.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->suggestListTableView()->numberOfRowsInSection(0) == 2; }));
    EXPECT_EQ(sentField(servers, "1046", "mobile"), "13900000001");
    auto* cell = qobject_cast<ZRFeedBackTableViewCell*>(page->suggestListTableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->feedBackLabel()->text(), "路况播报声音太小");
    EXPECT_EQ(cell->timeLabel()->text(), "2026-03-05 18:40:11");
}

TEST_F(Suggestions, AnEmptyOrFailedListShowsNoRows)
{
    // A successful answer with an empty list gives a tip as well as an empty table.
    servers.platform.route(QByteArray("GET"), QStringLiteral("/exter.shtml"), [](const standin::HttpRequest&) {
        return standin::HttpResponse::json(R"({"status":"0","desc":"成功","list":[]})");
    });
    auto* page = new ZRSuggestListViewController;
    window.push(page);
    EXPECT_TRUE(featuretest::waitForTip(&window.window, "当前用户无反馈信息"));
    EXPECT_EQ(page->suggestListTableView()->numberOfRowsInSection(0), 0);

    // Replaced after the first page's tip has appeared, so that page has had its answer and the
    // failure meets the second page.
    servers.platform.route(QByteArray("GET"), QStringLiteral("/exter.shtml"),
                           [](const standin::HttpRequest&) { return standin::HttpResponse::json("{}", 500); });
    auto* failed = new ZRSuggestListViewController;
    window.push(failed);
    // A failed fetch shows nothing to wait for, so the test counts requests: one from each page
    // makes two. Pending events are then processed before the table is read.
    ASSERT_TRUE(testsupport::waitUntil([&] { return servers.requestsTo("/exter.shtml").size() >= 2; }));
    testsupport::processEvents();
    EXPECT_EQ(failed->suggestListTableView()->numberOfRowsInSection(0), 0);
    // The first page's tip may still be on show, so the texts are compared and an empty list is
    // not demanded.
    for (const QString& tip : featuretest::tipTexts(&window.window))
        EXPECT_EQ(tip, "当前用户无反馈信息"); // nothing for the failure
}

TEST_F(Suggestions, AnAcceptedSuggestionIsListedForItsUser)
{
    ZRAppData::shareInstance().isLogin = true;
    ZRAppData::shareInstance().userInfo->mobile = "13900000001";
    auto* form = new ZRSuggestViewController;
    window.push(form);
    form->suggestTextView()->setText("夜间路况播报太吵");
    form->submitButtonTouched();
    ASSERT_TRUE(featuretest::waitForTip(&window.window, "意见反馈成功"));
    EXPECT_EQ(form->suggestTextView()->text(), "夜间路况播报太吵") << "the text stays on the form";

    auto* page = new ZRSuggestListViewController;
    window.push(page);
    // The platform remembers an accepted text for its user: two built-in entries and the new one
    // make three, with the new one last, at row 2.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->suggestListTableView()->numberOfRowsInSection(0) == 3; }));
    auto* cell = qobject_cast<ZRFeedBackTableViewCell*>(page->suggestListTableView()->cellForRowAtIndexPath({0, 2}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->feedBackLabel()->text(), "夜间路况播报太吵");
    // The time of the new entry is not known in advance, so it just has to be there.
    EXPECT_FALSE(cell->timeLabel()->text().isEmpty());

    // Another user does not see it.
    window.navigation->popViewControllerAnimated(false);
    // Changing the mobile in the shared data is enough to switch users; the new page must stay at
    // the two built-in entries.
    ZRAppData::shareInstance().userInfo->mobile = "13900000002";
    auto* other = new ZRSuggestListViewController;
    window.push(other);
    ASSERT_TRUE(testsupport::waitUntil([&] { return other->suggestListTableView()->numberOfRowsInSection(0) == 2; }));
}

TEST_F(Suggestions, OneSendPerTapUntilItsAnswer)
{
    // A slow platform: the answer leaves when the test lets it go.
    standin::AnswerGate gate;
    // The answer refers to the gate and is held back until the gate opens, which gives the test a
    // stable period with the send still pending.
    servers.platform.route(QByteArray("GET"), QStringLiteral("/exter.shtml"), [&gate](const standin::HttpRequest&) {
        standin::HttpResponse answer = standin::HttpResponse::json(R"({"status":"0","desc":"成功"})");
        answer.gate = &gate;
        return answer;
    });
    auto* page = new ZRSuggestViewController;
    window.push(page);
    page->suggestTextView()->setText("夜间路况播报太吵");
    const auto sent = [&] { return sentCount(servers, "1006"); };

    // A real mouse click respects the button's disabled state; calling submitButtonTouched()
    // directly would bypass it.
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitUntil([&] { return sent() == 1; }));
    EXPECT_TRUE(page->submitButton()->isSending()) << "off until the answer";
    EXPECT_EQ(page->submitButton()->currentState(), platform::ControlState::Disabled);
    // This tap falls while the button is off and must be lost; the final count proves it.
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);

    gate.open();
    ASSERT_TRUE(featuretest::waitForTip(&window.window, "意见反馈成功"));
    EXPECT_FALSE(page->submitButton()->isSending()) << "on again with the answer";
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    // Waiting for at least two lets a surplus third send reach the exact check below and fail
    // there. Three taps with the middle one lost make two sends.
    ASSERT_TRUE(testsupport::waitUntil([&] { return sent() >= 2; }));
    testsupport::processEvents();
    EXPECT_EQ(sent(), 2) << "one send per tap that found the button on";
}
