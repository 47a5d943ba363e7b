// The HTML5 vote page in the real web engine: the address with the user, escaping, the page's
// title and left buttons, the login hand-off onto the opener's stack, and one progress timer
// over two loads on the manual clock.
#include "features/account/ZRLoginViewController.h"
#include "features/surveys/QNHt5VoteWebViewController.h"
#include "platform/BarButtonItem.h"
#include "platform/NavigationItem.h"
#include "platform/ProgressView.h"
#include "platform/Timer.h"
#include "platform/WebAddress.h"
#include "tests/features/surveys/SurveysTestSupport.h"
#include "tests/support/TestHelpers.h"

using surveytest::SurveyStation;

namespace {

// Turns the callback answer into a return value by waiting up to 10 seconds for it. When time runs
// out, a failure naming the script is recorded and an invalid QVariant comes back, whose
// toString() is empty. EXPECT is used because ASSERT cannot return from a function with a result.
QVariant evaluate(platform::WebView* view, const QString& script)
{
    QVariant result;
    bool done = false;
    view->evaluateJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, 10000)) << qPrintable(script);
    return result;
}

const QString LoginLinkDisplay = QStringLiteral("getComputedStyle(document.getElementById('login')).display");

// The address is checked first, so a page that had already finished loading before a navigation
// cannot end the wait. The script runs only once the other two conditions hold, as && stops at the
// first false one.
bool waitForPage(platform::WebView* view, const QString& part)
{
    return testsupport::waitUntil(
        [&] {
            return view->request().toString().contains(part) && !view->isLoading()
                && evaluate(view, QStringLiteral("document.readyState")).toString() == QLatin1String("complete");
        },
        20000);
}

} // namespace

class SurveyWebVotePage : public SurveyStation {
protected:
    QString voteAddress() const
    {
        return station.server.baseUrl().toString()
            + QStringLiteral("/standin/pages/vote.html?web_type=banner_adv_type");
    }
    // Notes the page on top before pushing, so each call sets opener afresh. The page is created
    // by its registered name and therefore gets its address and target as properties. A wrong type
    // makes the cast null, which is recorded as a failure and returned.
    QNHt5VoteWebViewController* open(const QString& address)
    {
        opener = navigation->topViewController();
        auto* page = qobject_cast<QNHt5VoteWebViewController*>(
            push(QStringLiteral("QNHt5VoteWebViewController"),
                 {{QStringLiteral("webPageURLString"), address},
                  {QStringLiteral("target"), QVariant::fromValue<QObject*>(opener)}}));
        EXPECT_NE(page, nullptr);
        return page;
    }

    // Null until the first open(). The navigation stack holds the page; this is only a pointer for
    // comparing.
    platform::ViewController* opener = nullptr;
};

TEST_F(SurveyWebVotePage, AddressCarriesTheUserUnchangedAndIsEscaped)
{
    const QString a = QStringLiteral("http://h/vote.html?web_type=banner_adv_type");
    // The user part is appended as it stands, even though the address already has a query, so the
    // result holds a second question mark. Without a login the value after uid= is empty.
    EXPECT_EQ(QNHt5VoteWebViewController::addressWithUser(a), a + QStringLiteral("?&uid="));
    logIn();
    EXPECT_EQ(QNHt5VoteWebViewController::addressWithUser(a), a + QStringLiteral("?&uid=7"));
    // The outer blank and the line break are trimmed, and the inner blank becomes %20. The two
    // Chinese characters become three escaped bytes each, while the second question mark stays,
    // being legal inside a query.
    EXPECT_EQ(platform::WebAddress::loadableURL(QStringLiteral(" http://h/投 票.html?a=1&b=2?&uid=7\n"))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("http://h/%E6%8A%95%20%E7%A5%A8.html?a=1&b=2?&uid=7"));
}

TEST_F(SurveyWebVotePage, LoadsWithTheUserShowsItsTitleAndLeavesByBackOrClose)
{
    logIn();
    QNHt5VoteWebViewController* page = open(voteAddress());
    ASSERT_TRUE(waitForPage(page->webView(), QStringLiteral("vote.html")));
    EXPECT_EQ(page->webPageURLString(), voteAddress() + QStringLiteral("?&uid=7"));
    EXPECT_TRUE(page->webView()->request().toString().endsWith(QStringLiteral("?&uid=7")));
    EXPECT_EQ(evaluate(page->webView(), QStringLiteral("document.getElementById('who').textContent")).toString(),
              QStringLiteral("用户 7"));
    EXPECT_EQ(evaluate(page->webView(), LoginLinkDisplay).toString(), QStringLiteral("none"))
        << "a logged-in user is not asked to log in";
    // The title gets a wait of its own, so the check does not rely on it being set by the time the
    // document is complete.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->navigationItem()->title() == QStringLiteral("市民投票"); }));
    EXPECT_EQ(page->navigationItem()->leftBarButtonItems(),
              (QList<platform::BarButtonItem*>{page->backBarButtonItem(), page->closeBarButtonItem()}));
    testsupport::saveWidgetPicture(window.get(), QStringLiteral("survey-web-vote"));
    page->closeBarButtonItemTouched();
    EXPECT_EQ(navigation->topViewController(), opener);

    QNHt5VoteWebViewController* again = open(voteAddress());
    // Back is pressed straight after the push, without waiting for the page to load, and must
    // still lead to the opener.
    again->backBarButtonItemTouched();
    EXPECT_EQ(navigation->topViewController(), opener);

    QNHt5VoteWebViewController* blank = open(QString());
    EXPECT_TRUE(blank->webView()->request().isEmpty()) << "no address, nothing loaded";
}

TEST_F(SurveyWebVotePage, TheLoginLinkHandsOffToTheLoginPageOnTheOpenersStack)
{
    QNHt5VoteWebViewController* page = open(voteAddress());
    ASSERT_TRUE(waitForPage(page->webView(), QStringLiteral("vote.html")));
    EXPECT_TRUE(page->webView()->request().toString().endsWith(QStringLiteral("?&uid=")));
    EXPECT_NE(evaluate(page->webView(), LoginLinkDisplay).toString(), QStringLiteral("none"));
    evaluate(page->webView(), QStringLiteral("document.getElementById('login').click()"));
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return navigation->topViewController()->inherits("ZRLoginViewController"); }));
    // Only the pointer is compared, so the check holds even if the page has been destroyed by now.
    EXPECT_FALSE(navigation->viewControllers().contains(page)) << "the vote page has gone";
    // The two are the opener, which is the root here, and the login page that took the vote page's
    // place.
    EXPECT_EQ(navigation->viewControllers().size(), 2);

    auto* login = qobject_cast<ZRLoginViewController*>(navigation->topViewController());
    ZRUserInfo user;
    user.userId = 7;
    // Calling the handler directly stands for a completed login, so no credentials need to be
    // typed. The pop that follows is given time by settle().
    login->completionHandler()(user);
    settle();
    EXPECT_EQ(navigation->topViewController(), opener) << "a completed login returns to the opener";
}

TEST_F(SurveyWebVotePage, OneProgressTimerOverTwoLoads)
{
    QNHt5VoteWebViewController* page = open(voteAddress());
    ASSERT_TRUE(waitForPage(page->webView(), QStringLiteral("vote.html")));
    EXPECT_FLOAT_EQ(page->progressView()->progress(), 1);
    // A weak pointer, so that the test itself does not keep the first timer alive after the page
    // lets go of it.
    std::weak_ptr<platform::Timer> first = page->refreshTimer();
    ASSERT_TRUE(first.lock() && first.lock()->isValid()) << "the timer runs until the next tick";

    // A second load starts before that tick.
    evaluate(page->webView(), QStringLiteral("location.href = 'vote.html?web_type=banner_adv_type&choice=1'"));
    ASSERT_TRUE(waitForPage(page->webView(), QStringLiteral("choice=1")));
    std::shared_ptr<platform::Timer> second = page->refreshTimer();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.lock());
    // Passes both when the timer has been destroyed and when it still exists but was invalidated.
    EXPECT_FALSE(first.lock() && first.lock()->isValid()) << "the first timer was stopped";
    EXPECT_TRUE(second->isValid());

    // Moving the manual clock lets the tick come that finds the load finished: the page drops its
    // timer and hides the bar.
    animations.advance(250);
    EXPECT_EQ(page->refreshTimer(), nullptr);
    EXPECT_FALSE(second->isValid());
    EXPECT_FALSE(page->progressView()->isVisible());
}
