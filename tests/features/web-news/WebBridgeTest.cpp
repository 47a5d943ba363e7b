// The web command bridge in the real engine, on the stand-in's bridge page whose civra_func
// records what it gets: which addresses the bridge takes, the answers byte for byte, the origin
// of the asking frame and the commands that wait for the user.
#include "WebPageTestSupport.h"

#include "base/GWTipLabel.h"
#include "features/account/ZRLoginViewController.h"
#include "features/web-news/AbilityOpenCommand.h"
#include "features/web-news/AbilityOpenManager.h"
#include "features/web-news/VRTWebViewController.h"
#include "platform/NavigationItem.h"

#include <QJsonObject>

using webtest::answers;
using webtest::evaluate;

namespace {

class WebBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The app data is shared and outlives a test, and some tests set a city. It is cleared
        // before the page opens and again in TearDown, so the order of the tests does not matter.
        ZRAppData::shareInstance().currentCityInfo = ZRCityInfo();
        open(servers.page(QStringLiteral("bridge.html")));
    }
    void TearDown() override { ZRAppData::shareInstance().currentCityInfo = ZRCityInfo(); }

    void open(const QString& address)
    {
        // The address has to lead to bridge.html, since the wait below looks for that name.
        page = new VRTWebViewController(address, QStringLiteral("桥"));
        window.push(page);
        ASSERT_TRUE(webtest::waitForPage(page->webView(), QStringLiteral("bridge.html")));
    }
    platform::WebView* web() const { return page->webView(); }
    // Asks through the page, then waits until it has count answers (and a little for more).
    QStringList ask(const QString& script, int count = 1)
    {
        // The page's list is not cleared here, so count is the total expected in it and not the
        // number of new answers. A second question to the same document passes 2 and reads index
        // 1; a script that must start afresh empties the list itself.
        evaluate(web(), script);
        // EXPECT and not ASSERT, because a fatal gtest assertion needs a function that returns
        // void.
        EXPECT_TRUE(testsupport::waitUntil([&] { return answers(web()).size() >= count; }));
        testsupport::runEventLoop(150);
        return answers(web());
    }

    webtest::WebServers servers;
    webtest::WebWindow window;
    VRTWebViewController* page = nullptr;
};

} // namespace

TEST(AbilityOpenAnswer, ScriptTextAndEscaping)
{
    // The id goes in as a number and comes out as a quoted string. Without result pairs nothing
    // follows "issucced"; with pairs, a comma and a space come first.
    EXPECT_EQ(AbilityOpenCommand::answerScript(19, true, {}),
              QStringLiteral("civra_func('{\"func_id\":\"19\",\"issucced\":true}')"));
    EXPECT_EQ(AbilityOpenCommand::answerScript(0, false, AbilityOpenCommand::resultPairs({{"desc", "用户未登录"}})),
              QStringLiteral("civra_func('{\"func_id\":\"0\",\"issucced\":false, \"desc\":\"用户未登录\"}')"));
    // Values escaped as JSON content, then backslashes and apostrophes for the quoted script.
    EXPECT_EQ(AbilityOpenCommand::resultPairs({{"a", "x'y\"z\\"}, {"b", "1\n2"}}),
              QStringLiteral("\"a\":\"x'y\\\"z\\\\\",\"b\":\"1\\n2\""));
    // Two layers are at work. The JSON step turns the quote into \" and the backslash into \\; the
    // script step then doubles each of those backslashes and puts one before the apostrophe. A
    // single backslash thus ends as four. The script engine undoes the outer layer and the JSON
    // parser the inner one.
    EXPECT_EQ(AbilityOpenCommand::answerScript(2, true, AbilityOpenCommand::resultPairs({{"n", "O'Neil \"Q\" \\"}})),
              QStringLiteral(
                  "civra_func('{\"func_id\":\"2\",\"issucced\":true, \"n\":\"O\\'Neil \\\\\"Q\\\\\" \\\\\\\\\"}')"));
}

TEST(AbilityOpenRequest, RecognitionAndArguments)
{
    // Recognition and argument reading are separate calls and need not agree: the row with the
    // escaped colon is no bridge request and still yields id 20, while a bare "api:" is one
    // without arguments. A caller therefore has to ask for recognition first.
    struct Case {
        const char* address;
        bool bridge;
        std::optional<int> funcId; // nullopt: no arguments
    };
    const Case cases[] = {
        {"api:%7B%22func_id%22:20%7D", true, 20},
        {"API:{\"func_id\":\"20\"}", true, 20},
        {"http://h/x?Api:{\"func_id\":4,\"info\":\"%E4%BD%A0\"}", true, 4},
        // Not a bridge request, though its unescaped text would hold arguments.
        {"http://h/x?api%3A{\"func_id\":20}", false, 20},
        {"api:", true, std::nullopt},
        {"api:[1,2]", true, std::nullopt},
        {"api:{not json", true, std::nullopt},
        {"api:{\"x\":%FF}", true, std::nullopt}, // not UTF-8 once unescaped
        {"http://h/plain", false, std::nullopt},
    };
    for (const Case& c : cases) {
        // Read as already encoded, so %7B and %FF reach the bridge as escapes, not as literal
        // percent signs.
        const QUrl url = QUrl::fromEncoded(c.address);
        EXPECT_EQ(AbilityOpenManager::isAbilityOpenRequest(url), c.bridge) << c.address;
        const std::optional<QVariantMap> arguments = AbilityOpenManager::requestArgumentsFromRequest(url);
        EXPECT_EQ(arguments.has_value(), c.funcId.has_value()) << c.address;
        // Guards the dereference: when the two disagree, the check above has already failed the
        // row. toInt covers both a numeric 20 and the string "20".
        if (arguments && c.funcId) {
            EXPECT_EQ(arguments->value(QStringLiteral("func_id")).toInt(), *c.funcId) << c.address;
        }
    }
    // Escaped bytes inside a value are read as UTF-8: E4 BD A0 becomes 你.
    EXPECT_EQ(
        AbilityOpenManager::requestArgumentsFromRequest(QUrl::fromEncoded("api:{\"func_id\":4,\"info\":\"%E4%BD%A0\"}"))
            ->value(QStringLiteral("info"))
            .toString(),
        QStringLiteral("你"));
    // QUrl keeps schemes in lower case, so an address written with RTSP is recognised as well.
    EXPECT_TRUE(AbilityOpenManager::isRTSPRequest(QUrl(QStringLiteral("RTSP://cam/1"))));
    EXPECT_FALSE(AbilityOpenManager::isNativelySupportRequest(QUrl(QStringLiteral("file:///etc/passwd"))));
}

TEST_F(WebBridgeTest, TakenAddressesAndTheirAnswers)
{
    // The version code is taken from the configuration, so the expected text follows the app's
    // version.
    const QString client =
        QStringLiteral("{\"func_id\":\"20\",\"issucced\":true, \"os\":\"ios\",\"version_code\":\"%1\"}")
            .arg(ZRAppConfig::shareInstance().versionCode());
    // One failure text serves several causes. Id 99 is echoed back, while arguments that are not
    // an object, such as an empty string or an array, have no id to echo and answer with 0.
    const QString refused = QStringLiteral("{\"func_id\":\"%1\",\"issucced\":false, \"desc\":\"用户未登录\"}");
    struct Case {
        QString script;
        QString answer; // empty: none
    };
    // The first three rows ask for the same command by a plain address, by an upper-case one with
    // the id as a string, and through the page's ask; the answer must be the same text each time.
    // The last row is a command that stays silent.
    const Case cases[] = {
        {QStringLiteral("location.href = 'api:{\"func_id\":20}'"), client},
        {QStringLiteral("location.href = 'API:{\"func_id\":\"20\"}'"), client},
        {QStringLiteral("ask({func_id: 20})"), client},
        {QStringLiteral("ask({func_id: 99})"), refused.arg(99)},
        {QStringLiteral("ask('')"), refused.arg(0)},
        {QStringLiteral("ask('[20]')"), refused.arg(0)},
        {QStringLiteral("ask({func_id: 30})"), QString()},
    };
    for (const Case& c : cases) {
        // Emptying the list in the same script that asks ties the answers read below to this row
        // alone.
        evaluate(web(), QStringLiteral("answers = []; ") + c.script);
        if (c.answer.isEmpty()) {
            // Silence cannot be waited for, so a fixed time passes before the list is checked.
            testsupport::runEventLoop(400);
            EXPECT_EQ(answers(web()), QStringList()) << qPrintable(c.script);
        } else {
            ASSERT_TRUE(testsupport::waitUntil([&] { return !answers(web()).isEmpty(); })) << qPrintable(c.script);
            EXPECT_EQ(answers(web()), QStringList{c.answer}) << qPrintable(c.script);
        }
        // The page stays: a taken request never loads.
        EXPECT_TRUE(web()->request().toString().endsWith(QLatin1String("bridge.html"))) << qPrintable(c.script);
        // A taken request must not enter the page's record of its last request either. Case is
        // ignored because one row writes the scheme as "API".
        EXPECT_FALSE(page->lastURLRequest().toString().contains(QLatin1String("api"), Qt::CaseInsensitive));
    }
    EXPECT_EQ(webtest::shownAlerts().size(), 0);

    // The colon escaped is no bridge request: the address loads.
    evaluate(web(), QStringLiteral("location.href = 'shop.html?x=api%3A{\"func_id\":20}'"));
    ASSERT_TRUE(webtest::waitForPage(web(), QStringLiteral("shop.html")));
    // Compared fully encoded, so that the escaped colon shows as %3A and is not decoded first.
    EXPECT_TRUE(page->lastURLRequest().toString(QUrl::FullyEncoded).contains(QLatin1String("api%3A")));
}

TEST_F(WebBridgeTest, UserInformationReachesThePageUnchanged)
{
    ZRAppData& data = ZRAppData::shareInstance();
    ZRUserInfo user;
    // Apostrophe, quotes, backslash and a non-ASCII character together: the name passes both
    // escaping layers and must come back identical once the answer is parsed.
    user.userName = QStringLiteral("O'Neil \"Q\" \\ 张");
    user.mobile = QStringLiteral("13800000000");
    user.iconUrl = QStringLiteral("http://127.0.0.1/a.png");
    user.userId = 42;
    data.setUserInfo(user);
    // Being logged in is a flag of its own beside the user record, so the test sets both.
    data.isLogin = true;
    // The city in the answer comes from the app data's current city, not from the user record.
    data.currentCityInfo.cityCode = QStringLiteral("990200");
    const QStringList got = ask(QStringLiteral("ask({func_id: 2})"));
    ASSERT_EQ(got.size(), 1);
    const QJsonObject answer = QJsonDocument::fromJson(got.first().toUtf8()).object();
    EXPECT_EQ(answer.value("issucced").toBool(), true);
    EXPECT_EQ(answer.value("username").toString(), user.userName);
    // userId is the number 42, but the answer carries it as a string.
    EXPECT_EQ(answer.value("user_id").toString(), QStringLiteral("42"));
    EXPECT_EQ(answer.value("city").toString(), QStringLiteral("990200"));
    // QJsonObject sorts its keys, so this list proves which keys exist but not their order in the
    // text. The order is checked on the raw answer below.
    EXPECT_EQ(QStringList(answer.keys()),
              (QStringList{"city", "func_id", "issucced", "phone", "user_head", "user_id", "username"}));
    EXPECT_TRUE(got.first().indexOf("\"username\"") < got.first().indexOf("\"phone\""));
}

TEST_F(WebBridgeTest, CurrentCityWithoutACityAnswersOnceAndWithOneSucceeds)
{
    // SetUp left the city empty, which gives the general failure text. The extra time ask spends
    // waiting would reveal a second answer.
    EXPECT_EQ(ask(QStringLiteral("ask({func_id: 25})")),
              QStringList{QStringLiteral("{\"func_id\":\"25\",\"issucced\":false, \"desc\":\"用户未登录\"}")});
    ZRAppData::shareInstance().currentCityInfo.cityCode = QStringLiteral("990200");
    ZRAppData::shareInstance().currentCityInfo.cityName = QStringLiteral("栖川");
    // The failure from the first question is still in the list, so the new answer is the second
    // entry. value(1) gives an empty string if it never came, which fails the comparison without
    // reading past the end.
    EXPECT_EQ(
        ask(QStringLiteral("ask({func_id: 25})"), 2).value(1),
        QStringLiteral("{\"func_id\":\"25\",\"issucced\":true, \"city_code\":\"990200\",\"city_name\":\"栖川\"}"));
}

TEST_F(WebBridgeTest, AlertsTipAndConfirm)
{
    // The alert's answer does not wait for a tap: it has arrived while the alert is still on
    // screen, as the next check shows.
    EXPECT_EQ(ask(QStringLiteral("ask({func_id: 4, title: 'T', info: 'I'})")),
              QStringList{QStringLiteral("{\"func_id\":\"4\",\"issucced\":true}")});
    ASSERT_EQ(webtest::shownAlerts().size(), 1);
    EXPECT_EQ(webtest::shownAlerts().first()->message(), QStringLiteral("I"));
    EXPECT_EQ(webtest::shownAlerts().first()->buttonTitleAtIndex(0), QStringLiteral("确定"));
    // The confirm part below waits for exactly one alert, so this one has to go first.
    webtest::dismissAlerts();

    // Two answers, because the alert's is still in the list.
    ask(QStringLiteral("ask({func_id: 28, info: '网页里的提示'})"), 2);
    // The tip is a label inside the window, not an alert, so it is looked up among the window's
    // children.
    EXPECT_EQ(window.window.findChild<GWTipLabel*>()->text(), QStringLiteral("网页里的提示"));

    // Confirm: nothing until a button, then one answer per tap.
    evaluate(web(), QStringLiteral("answers = []; ask({func_id: 27, title: '确认', info: '继续?'})"));
    ASSERT_TRUE(testsupport::waitUntil([] { return webtest::shownAlerts().size() == 1; }));
    // The alert is already up at this point, so the empty list shows that the command waits for
    // the user and does not answer on display.
    EXPECT_EQ(answers(web()), QStringList());
    // Button index 1 answers with success and index 0, used further down, with failure.
    webtest::shownAlerts().first()->dismissWithClickedButtonIndex(1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !answers(web()).isEmpty(); }));
    // The list is not emptied this time. Two entries at the end therefore show that each tap gave
    // exactly one answer, in the order of the taps.
    evaluate(web(), QStringLiteral("ask({func_id: 27})"));
    ASSERT_TRUE(testsupport::waitUntil([] { return webtest::shownAlerts().size() == 1; }));
    webtest::shownAlerts().first()->dismissWithClickedButtonIndex(0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return answers(web()).size() == 2; }));
    EXPECT_EQ(answers(web()),
              (QStringList{QStringLiteral("{\"func_id\":\"27\",\"issucced\":true}"),
                           QStringLiteral("{\"func_id\":\"27\",\"issucced\":false}")}));
}

TEST_F(WebBridgeTest, APageOfAnotherHostGetsTheFailureAndNothingRuns)
{
    // The same page from the same server, reached under another host name. The content is
    // identical, so only the address can make the difference.
    evaluate(web(),
             QStringLiteral("location.href = '%1'")
                 .arg(servers.page(QStringLiteral("bridge.html"), QStringLiteral("localhost"))));
    ASSERT_TRUE(webtest::waitForPage(web(), QStringLiteral("localhost")));
    // The refused page still gets an answer with its own id, so its script is not left waiting,
    // but the command does not run and no alert appears.
    EXPECT_EQ(ask(QStringLiteral("ask({func_id: 4, title: 'T', info: 'I'})")),
              QStringList{QStringLiteral("{\"func_id\":\"4\",\"issucced\":false, \"desc\":\"用户未登录\"}")});
    EXPECT_EQ(webtest::shownAlerts().size(), 0);
}

TEST_F(WebBridgeTest, ALateAnswerForAPageThatLeftTheHostsIsDropped)
{
    // The order matters: the question is asked while the page is still on an accepted host, and
    // the button is tapped only after the web view has moved on.
    evaluate(web(), QStringLiteral("ask({func_id: 27, title: '确认'})"));
    ASSERT_TRUE(testsupport::waitUntil([] { return webtest::shownAlerts().size() == 1; }));
    evaluate(web(),
             QStringLiteral("location.href = '%1'")
                 .arg(servers.page(QStringLiteral("bridge.html"), QStringLiteral("localhost"))));
    ASSERT_TRUE(webtest::waitForPage(web(), QStringLiteral("localhost")));
    // The alert survives the change of page, so its tap comes when another document is showing.
    webtest::shownAlerts().first()->dismissWithClickedButtonIndex(1);
    testsupport::runEventLoop(400);
    // The new document is a bridge page too and would record an answer delivered to it, so the
    // empty list means that the answer was dropped and not merely missed.
    EXPECT_EQ(answers(web()), QStringList());
}

TEST_F(WebBridgeTest, EnsureLoginAnswersWhenTheLoginPageHandsBackAUserOrNone)
{
    evaluate(web(), QStringLiteral("ask({func_id: 13})"));
    // The cast gives null for any other controller, so the wait ends once the login page is on
    // top.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return qobject_cast<ZRLoginViewController*>(window.navigation->topViewController()); }));
    auto* login = qobject_cast<ZRLoginViewController*>(window.navigation->topViewController());
    // As long as the login page is open the question stays unanswered.
    EXPECT_EQ(answers(web()), QStringList());
    // The user logs in: success, and the login page goes.
    ZRUserInfo user;
    user.userId = 7;
    // The app data is filled before the handler is called, so the app already counts as logged in
    // when the command goes on.
    ZRAppData::shareInstance().setUserInfo(user);
    ZRAppData::shareInstance().isLogin = true;
    // Calling the handler stands for the login page reporting its result; no real login takes
    // place.
    login->completionHandler()(user);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !answers(web()).isEmpty(); }));
    EXPECT_EQ(answers(web()), QStringList{QStringLiteral("{\"func_id\":\"13\",\"issucced\":true}")});
    EXPECT_EQ(window.navigation->topViewController(), page);

    // Logged in already: success at once.
    EXPECT_EQ(ask(QStringLiteral("ask({func_id: 13})"), 2).value(1),
              QStringLiteral("{\"func_id\":\"13\",\"issucced\":true}"));

    // A login page left without a user: failure.
    webtest::WebServers::logOut();
    // Logged out again, so the command has to open a new login page instead of answering at once.
    evaluate(web(), QStringLiteral("answers = []; ask({func_id: 13})"));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return qobject_cast<ZRLoginViewController*>(window.navigation->topViewController()); }));
    login = qobject_cast<ZRLoginViewController*>(window.navigation->topViewController());
    // An empty optional means that the page ended without a user. The handler is called twice on
    // purpose, and only one answer may come of it.
    login->completionHandler()(std::nullopt);
    login->completionHandler()(std::nullopt);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !answers(web()).isEmpty(); }));
    // Leaves time for an answer to the second call to turn up before the list is compared.
    testsupport::runEventLoop(200);
    EXPECT_EQ(answers(web()), QStringList{QStringLiteral("{\"func_id\":\"13\",\"issucced\":false}")});
}

namespace {

// Pages that hold another in a frame (frames.html), and a second page server on another port.
class WebBridgeFramesTest : public WebBridgeTest {
protected:
    void SetUp() override
    {
        // The second server offers the same pages as the first, so what differs between them is
        // the port and thereby the origin.
        standin::StandInWebPages::install(other);
        // The server must listen before otherPage is used, since that builds its addresses from
        // the port.
        ASSERT_TRUE(other.listen());
        // A trusted server that sends the browser on to a page of a foreign host.
        servers.pages.route(QByteArray("GET"), QStringLiteral("/standin/away"), [this](const standin::HttpRequest&) {
            standin::HttpResponse moved = standin::HttpResponse::text("moved", 302);
            moved.headers.append({"Location", servers.page(QStringLiteral("bridge.html"), "localhost").toUtf8()});
            return moved;
        });
        // Comes after the second server and the route are in place, because it opens the bridge
        // page.
        WebBridgeTest::SetUp();
        // The tests here start without a user; those that need one call logIn. The shared data
        // would otherwise carry a user from one test into the next.
        webtest::WebServers::logOut();
    }
    void TearDown() override
    {
        webtest::WebServers::logOut();
        WebBridgeTest::TearDown();
    }
    QString otherPage(const QString& name) const
    {
        // The last arg call fills %2 and %3 in one step, so a percent sign in the name is not
        // taken for a placeholder. An empty name gives the bare prefix, which is enough to build
        // an origin from.
        return QStringLiteral("http://127.0.0.1:%1%2%3").arg(other.port()).arg(standin::StandInWebPages::RoutePrefix, name);
    }
    static QString framesOf(const QString& src, bool sandbox = false)
    {
        // The framed address is escaped as a whole, so its own "?" and "&" do not become part of
        // the query of frames.html. The result is relative and resolves against the page being
        // shown.
        return QStringLiteral("frames.html?src=") + QString::fromLatin1(QUrl::toPercentEncoding(src))
            + (sandbox ? QStringLiteral("&sandbox=1") : QString());
    }
    // Loads the frames page around src and waits until the framed page is ready.
    void openFrames(const QString& src, bool sandbox = false)
    {
        evaluate(web(), QStringLiteral("location.href = '%1'").arg(framesOf(src, sandbox)));
        ASSERT_TRUE(webtest::waitForPage(web(), QStringLiteral("frames.html")));
        // The end of the outer load is not enough, as the frame may still need time to set itself
        // up. The outer page's frameReady tells; while it is undefined, toBool gives false and the
        // wait goes on.
        ASSERT_TRUE(testsupport::waitUntil([&] { return evaluate(web(), QStringLiteral("frameReady")).toBool(); }));
    }
    QStringList frameAnswers()
    {
        // Read from a variable of the top page that is separate from its own answers, so a test
        // can tell who heard what.
        return webtest::answers(web(), QStringLiteral("frameAnswers"));
    }
    static void logIn()
    {
        ZRUserInfo user;
        user.userName = QStringLiteral("江畔听风");
        user.mobile = QStringLiteral("13800138000");
        user.userId = 3021;
        ZRAppData::shareInstance().setUserInfo(user);
        ZRAppData::shareInstance().isLogin = true;
    }

    // Shares the host with servers and differs in the port.
    standin::HttpServer other;
};

const QString RefusedAlert = QStringLiteral("{\"func_id\":\"4\",\"issucced\":false, \"desc\":\"用户未登录\"}");

} // namespace

TEST_F(WebBridgeFramesTest, AFrameOfAnotherOriginInATrustedPageIsRefusedAndOnlyItHearsIt)
{
    // With a user logged in, the refusals below cannot come from a missing login, even though
    // their text says so, and there is real user data that must not reach the frame.
    logIn();
    // The last row uses an address that is served when framed normally. The sandbox alone takes
    // away the frame's origin, so the address by itself must not decide.
    const struct {
        const char* name;
        QString src;
        bool sandbox;
    } cases[] = {
        {"foreign host", servers.page(QStringLiteral("bridge.html"), QStringLiteral("localhost")), false},
        {"same host, another port", otherPage(QStringLiteral("bridge.html")), false},
        {"data: document", QStringLiteral("data"), false},
        {"sandboxed frame of a trusted page", servers.page(QStringLiteral("bridge.html")), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openFrames(c.src, c.sandbox);
        evaluate(web(), QStringLiteral("askFrame({func_id: 4, title: 'T', info: '来自框架'})"));
        // The first answer is awaited before the second question, which fixes the order in which
        // the list is compared.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !frameAnswers().isEmpty(); }));
        evaluate(web(), QStringLiteral("askFrame({func_id: 2})"));
        ASSERT_TRUE(testsupport::waitUntil([&] { return frameAnswers().size() == 2; }));
        testsupport::runEventLoop(150);
        EXPECT_EQ(frameAnswers(),
                  (QStringList{RefusedAlert, QStringLiteral("{\"func_id\":\"2\",\"issucced\":false, \"desc\":\"用户未登录\"}")}));
        EXPECT_EQ(webtest::shownAlerts().size(), 0) << "nothing runs";
        // Both lists are needed here: an answer run in the top page would show up in this one and
        // not in the frame's.
        EXPECT_EQ(answers(web()), QStringList()) << "the trusted page hears nothing";
    }
}

TEST_F(WebBridgeFramesTest, APageOnAnotherPortOfABridgeHostOrReachedByRedirectIsRefused)
{
    // The first row opens a page on the other port directly. The second asks the usual server and
    // ends on localhost, so the address finally reached must decide and not the one requested.
    const struct {
        QString address;
        QString shown; // part of the address finally shown
    } cases[] = {
        {otherPage(QStringLiteral("bridge.html")), QStringLiteral(":%1/").arg(other.port())},
        {QStringLiteral("http://127.0.0.1:%1/standin/away").arg(servers.pages.port()), QStringLiteral("localhost")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        evaluate(web(), QStringLiteral("location.href = '%1'").arg(c.address));
        // Waits for a part of the final address, because both rows end on bridge.html and the name
        // would not tell the pages apart.
        ASSERT_TRUE(webtest::waitForPage(web(), c.shown));
        // The refusal is answered to the page that asked, with the same text a refused frame gets.
        EXPECT_EQ(ask(QStringLiteral("answers = []; ask({func_id: 4, title: 'T', info: 'I'})")), QStringList{RefusedAlert});
        EXPECT_EQ(webtest::shownAlerts().size(), 0);
    }
}

TEST_F(WebBridgeFramesTest, TrustedFramesAreServedAndTheAnswerGoesToTheFrameThatAsked)
{
    logIn();
    // A frame of another trusted server: only the frame hears the user's data.
    ZRAppConfig::shareInstance().setWebBridgeOrigins(QList<platform::WebOrigin>{
        platform::WebOrigin::fromUrl(QUrl(servers.page({}))), platform::WebOrigin::fromUrl(QUrl(otherPage({})))});
    // Both servers are now in the origin list, so the kind of frame that is refused elsewhere for
    // its port is served here.
    openFrames(otherPage(QStringLiteral("bridge.html")));
    evaluate(web(), QStringLiteral("askFrame({func_id: 2})"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !frameAnswers().isEmpty(); }));
    testsupport::runEventLoop(150);
    ASSERT_EQ(frameAnswers().size(), 1);
    const QJsonObject answer = QJsonDocument::fromJson(frameAnswers().first().toUtf8()).object();
    EXPECT_TRUE(answer.value("issucced").toBool());
    EXPECT_EQ(answer.value("username").toString(), QStringLiteral("江畔听风"));
    // The top page's origin is in the list as well, yet it hears nothing: the answer follows the
    // frame that asked, not every page that would be allowed to ask.
    EXPECT_EQ(answers(web()), QStringList());

    // A frame of the page's own origin is served too, and so is the page itself.
    openFrames(servers.page(QStringLiteral("bridge.html")));
    // frames.html was loaded anew, so its answers start empty and first() below belongs to this
    // question.
    evaluate(web(), QStringLiteral("askFrame({func_id: 4, title: 'T', info: '同源框架'})"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !frameAnswers().isEmpty(); }));
    EXPECT_EQ(frameAnswers().first(), QStringLiteral("{\"func_id\":\"4\",\"issucced\":true}"));
    ASSERT_EQ(webtest::shownAlerts().size(), 1);
    EXPECT_EQ(webtest::shownAlerts().first()->message(), QStringLiteral("同源框架"));
    webtest::dismissAlerts();
    // This time the top page asks for itself, by address, while a frame is present; the answer
    // must land in its own list.
    evaluate(web(), QStringLiteral("answers = []; location.href = 'api:{\"func_id\":20}'"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !answers(web()).isEmpty(); }));
    EXPECT_TRUE(answers(web()).first().contains(QLatin1String("\"issucced\":true")));
}

TEST_F(WebBridgeFramesTest, ACommandAServerRedirectsToIsRefusedWhateverPageHoldsTheFrame)
{
    // There has to be a user, or the rows asking for user data would stay silent for lack of data.
    logIn();
    // Servers that answer "/standin/redirect?to=<address>" with a redirect there: the foreign one
    // and a trusted one (whose redirect is no request of a document either).
    const auto redirect = [](const standin::HttpRequest& request) {
        // The target is read fully decoded and then encoded again by QUrl, because the commands
        // hold quotes, braces and Chinese text that cannot stand raw in a header.
        standin::HttpResponse moved = standin::HttpResponse::text("moved", 302);
        moved.headers.append(
            {"Location", QUrl(request.query.queryItemValue(QStringLiteral("to"), QUrl::FullyDecoded)).toEncoded()});
        return moved;
    };
    other.route(QByteArray("GET"), QStringLiteral("/standin/redirect"), redirect);
    servers.pages.route(QByteArray("GET"), QStringLiteral("/standin/redirect"), redirect);
    // The target is escaped as a whole to travel as one query value. In the frame rows framesOf
    // escapes the result once more, and each receiver undoes one layer.
    const auto via = [](quint16 port, const QString& to) {
        return QStringLiteral("http://127.0.0.1:%1/standin/redirect?to=%2")
            .arg(port)
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(to)));
    };
    // Asked by the page itself, command 4 shows an alert and command 2 returns the user's data, so
    // either one getting through a redirect would leave a visible trace.
    const QString alert = QStringLiteral("api:{\"func_id\":4,\"title\":\"T\",\"info\":\"来自外站\"}");
    const QString user = QStringLiteral("api:{\"func_id\":2}");
    // The rows with a link come first because they expect bridge.html to stay in the web view; the
    // first frame row replaces it with frames.html.
    const struct {
        const char* name;
        QString address;
        bool frame; // the frame's first load, else a link the trusted page follows
    } cases[] = {
        {"a link into a foreign server: an alert", via(other.port(), alert), false},
        {"a link into a foreign server: the user's data", via(other.port(), user), false},
        {"a trusted server's redirect", via(servers.pages.port(), alert), false},
        {"a foreign frame's first load: an alert", via(other.port(), alert), true},
        {"a foreign frame's first load: the user's data", via(other.port(), user), true},
    };
    // Counts the redirect requests of both servers, so the loop need not know which one a row
    // uses.
    const auto redirects = [&] {
        return other.requestsTo(QStringLiteral("/standin/redirect")).size()
            + servers.pages.requestsTo(QStringLiteral("/standin/redirect")).size();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The servers keep their earlier requests, so the count before the navigation is the mark
        // to compare with.
        const qsizetype asked = redirects();
        // The list is emptied before the address changes, so in the link rows an earlier answer
        // cannot be mistaken for a new one.
        evaluate(web(), QStringLiteral("answers = []; location.href = '%1'")
                            .arg(c.frame ? framesOf(c.address) : c.address));
        // The redirect is answered, then the page's loads end (a frame's with the page's).
        ASSERT_TRUE(testsupport::waitUntil([&] { return redirects() > asked; }));
        // A link into a command must leave the asking page where it was, while a frame row ends on
        // the outer page. Without the wait for the redirect above, a request that never got that
        // far would pass as silence.
        ASSERT_TRUE(webtest::waitForPage(web(), c.frame ? QStringLiteral("frames.html") : QStringLiteral("bridge.html")));
        EXPECT_EQ(webtest::shownAlerts().size(), 0) << "nothing runs";
        // Unlike a command that a refused frame asks for itself, a redirected one gets not even
        // the failure answer.
        EXPECT_EQ(answers(web()), QStringList()) << "the trusted page hears nothing";
        // Keeps an alert that a failing row did show from failing the rows after it.
        webtest::dismissAlerts();
    }
}
