// The base web page: addresses as loaded, the blank and no_found pages, the app item, the left
// buttons, the loading bar tick by tick and the document's title.
#include "WebPageTestSupport.h"

#include "features/web-news/VRTWebViewController.h"
#include "features/web-news/ZROstrabayWebViewController.h"
#include "platform/BarButtonItem.h"
#include "platform/ManualClock.h"
#include "platform/NavigationItem.h"
#include "platform/ProgressView.h"
#include "platform/Timer.h"
#include "services/platformserver/ZRAppItem.h"

using webtest::evaluate;

namespace {

class VRTWebPageTest : public ::testing::Test {
protected:
    // Follows the page's link to shop-item.html (or any address) and waits for it.
    void follow(VRTWebViewController* page, const QString& address)
    {
        evaluate(page->webView(), QStringLiteral("location.href = '%1'").arg(address));
        // Waits for the part after the last slash, such as "push.html". A failed ASSERT here
        // leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(webtest::waitForPage(page->webView(), address.section(QLatin1Char('/'), -1)));
        // Lets work queued by the finished load run before the caller looks at the buttons.
        testsupport::processEvents();
    }

    // Declared before window, so the servers outlive the window and the pages in it.
    webtest::WebServers servers;
    webtest::WebWindow window;
};

} // namespace

TEST(VRTWebViewControllerAddress, EscapingAsPythonsQuoteWithTheSafeSetAndOnlyHttp)
{
    // The rows cover trimming at both ends, escaping and the refusal of other schemes. The percent
    // sign is itself in the safe set, so "x%20y" stays as it is instead of turning into "x%2520y",
    // while 路 becomes its UTF-8 bytes %E8%B7%AF.
    struct Case {
        QString address;
        QString loaded; // empty: not loadable
    };
    // Expected values made with Python: quote(address.strip(), safe="!*'();:@&=+$,/?%#[]").
    const Case cases[] = {
        {QStringLiteral("http://a.b/c d"), QStringLiteral("http://a.b/c%20d")},
        {QStringLiteral("  http://a.b/路况?x=1 \n"), QStringLiteral("http://a.b/%E8%B7%AF%E5%86%B5?x=1")},
        {QStringLiteral("http://a.b/x%20y#frag"), QStringLiteral("http://a.b/x%20y#frag")},
        {QStringLiteral("http://a.b/?q=\"<>{}|\\^`"), QStringLiteral("http://a.b/?q=%22%3C%3E%7B%7D%7C%5C%5E%60")},
        {QStringLiteral("\thttps://a.b/p;x=1,2!*'()@&=+$\r\n"), QStringLiteral("https://a.b/p;x=1,2!*'()@&=+$")},
        {QStringLiteral("http://a.b/%E8%B7%AF"), QStringLiteral("http://a.b/%E8%B7%AF")},
        {QStringLiteral("javascript:alert(1)"), QString()},
        {QStringLiteral("file:///etc/passwd"), QString()},
        {QStringLiteral("ftp://a.b/x"), QString()},
        {QStringLiteral("api:{\"func_id\":2}"), QString()},
        {QStringLiteral("   "), QString()},
    };
    // Compared fully encoded, since a decoded form would hide whether %20 or a plain space was
    // produced. An address that is not loadable must give a URL whose text is empty, and Qt treats
    // a null and an empty string as equal.
    for (const Case& c : cases)
        EXPECT_EQ(VRTWebViewController::loadableURL(c.address).toString(QUrl::FullyEncoded), c.loaded)
            << qPrintable(c.address);
}

TEST_F(VRTWebPageTest, BlankPageForAMissingAddressAndNoFoundForOneThatDoesNotLoad)
{
    const QString blank = ZRAppConfig::shareInstance().cameraWebServer() + QStringLiteral("vizoapi/blank.jsp");
    // A null and an empty address both become the blank page. Two spaces are not empty and are
    // kept as given here, although loadableURL trims them down to nothing.
    EXPECT_EQ(VRTWebViewController(QString(), QStringLiteral("t")).webPageURLString(), blank);
    EXPECT_EQ(VRTWebViewController(QStringLiteral(""), QStringLiteral("t")).webPageURLString(), blank);
    EXPECT_EQ(VRTWebViewController(QStringLiteral("  "), QStringLiteral("t")).webPageURLString(), QStringLiteral("  "));
    EXPECT_TRUE(blank.startsWith(QLatin1String("http://")));

    for (const QString& address : {QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)")}) {
        auto* page = new VRTWebViewController(address, QStringLiteral("t"));
        window.push(page);
        // The page shown instead is a local file, so the scheme turns to "file" even for the
        // javascript: address. For the file: address the scheme alone would prove nothing, which
        // is why the title and the missing "passwd" are checked as well.
        ASSERT_TRUE(testsupport::waitUntil(
            [&] {
                return !page->webView()->isLoading() && page->webView()->request().scheme() == QLatin1String("file");
            },
            15000));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            return evaluate(page->webView(), QStringLiteral("document.title")).toString()
                == QStringLiteral("页面无法打开");
        }));
        EXPECT_FALSE(page->webView()->request().toString().contains(QLatin1String("passwd")));
        // Takes this page off the stack, so the next address starts with a page of its own.
        window.navigation->popViewControllerAnimated(false);
    }
}

TEST_F(VRTWebPageTest, AnAppItemGivesTitleAndAddressOverWhatWasSet)
{
    // Address and title differ from the item's on purpose: a page that ignored the item would load
    // push.html and fail the wait below.
    auto* page = new VRTWebViewController(servers.page(QStringLiteral("push.html")), QStringLiteral("set"));
    auto item = std::make_shared<ZRAppItem>();
    item->name = QStringLiteral("商城");
    item->wapAppURLString = servers.page(QStringLiteral("shop.html"));
    page->setAppItem(item);
    window.push(page);
    ASSERT_TRUE(webtest::waitForPage(page->webView(), QStringLiteral("shop.html")));
    EXPECT_EQ(page->webPageURLString(), item->wapAppURLString);
    EXPECT_EQ(page->title(), QStringLiteral("商城"));
}

TEST_F(VRTWebPageTest, BackAndCloseOnAPushedPage)
{
    const QString start = servers.page(QStringLiteral("shop.html"));
    auto* page = new VRTWebViewController(start, QStringLiteral("t"));
    window.push(page);
    ASSERT_TRUE(webtest::waitForPage(page->webView(), QStringLiteral("shop.html")));
    // With no history yet, the back button stands alone; close joins it after the first step back.
    EXPECT_EQ(page->navigationItem()->leftBarButtonItems(), QList<platform::BarButtonItem*>{page->backBarButtonItem()});

    follow(page, servers.page(QStringLiteral("push.html")));
    // Away from the start address with history: back walks the history, then both buttons show.
    page->backBarButtonItemTouched();
    ASSERT_TRUE(webtest::waitForPage(page->webView(), QStringLiteral("shop.html")));
    // That step was taken inside the web view, so the page itself is still on top of the
    // navigation stack.
    EXPECT_EQ(window.navigation->topViewController(), page);
    EXPECT_EQ(page->navigationItem()->leftBarButtonItems(),
              (QList<platform::BarButtonItem*>{page->backBarButtonItem(), page->closeBarButtonItem()}));
    // Back on the start address (history present): back leaves the page.
    EXPECT_TRUE(page->webView()->canGoForward());
    page->backBarButtonItemTouched();
    EXPECT_NE(window.navigation->topViewController(), page);

    auto* second = new VRTWebViewController(start, QStringLiteral("t"));
    window.push(second);
    // Called without waiting for the load: close leaves the page whatever the web view is doing.
    second->closeBarButtonItemTouched();
    EXPECT_NE(window.navigation->topViewController(), second);
}

TEST_F(VRTWebPageTest, AtTheRootNoButtonUntilTheWebViewHasHistory)
{
    auto* page = new ZROstrabayWebViewController(servers.page(QStringLiteral("shop.html")), QStringLiteral("沐采"));
    // The page is the root of its own navigation controller, so there is nothing below it to
    // return to. That is the case the buttons must handle here, and the fixture's window is not
    // used for it.
    auto* navigation = new platform::NavigationController(page);
    platform::Window window2;
    window2.setRootViewController(navigation);
    window2.makeKeyAndVisible();
    ASSERT_TRUE(webtest::waitForPage(page->webView(), QStringLiteral("shop.html")));
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(page->webView()->geometry().top(), 20);
    EXPECT_TRUE(page->navigationItem()->leftBarButtonItems().isEmpty());
    // Neither touch may remove the root page: close has nothing to go back to, and the web view
    // has no history for back to walk.
    page->closeBarButtonItemTouched();
    page->backBarButtonItemTouched();
    EXPECT_EQ(navigation->topViewController(), page);

    follow(page, servers.page(QStringLiteral("shop-item.html")));
    // Polled, because the buttons may follow the new history a little after the page has loaded.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->navigationItem()->leftBarButtonItems().isEmpty(); }));
    // History brings only the back button at the root. Close would have no page to return to,
    // whereas a pushed page shows both.
    EXPECT_EQ(page->navigationItem()->leftBarButtonItems(), QList<platform::BarButtonItem*>{page->backBarButtonItem()});
    page->backBarButtonItemTouched();
    ASSERT_TRUE(webtest::waitForPage(page->webView(), QStringLiteral("shop.html")));
    EXPECT_EQ(navigation->topViewController(), page);
    // window2 is a local that became the key window above. Clearing the key window keeps the
    // shared application from pointing at it once the test returns.
    platform::Application::shared().setKeyWindow(nullptr);
}

TEST_F(VRTWebPageTest, LoadingBarTickByTick)
{
    auto* page = new VRTWebViewController(servers.page(QStringLiteral("push.html")), QStringLiteral("t"));
    window.push(page);
    ASSERT_TRUE(webtest::waitForPage(page->webView(), QStringLiteral("push.html")));
    testsupport::runEventLoop(300); // the real clock's last tick takes the bar away

    platform::ManualClock clock;
    // From here time moves only through clock.advance, so ticks can be counted exactly. The clock
    // is a local, so the current one is reset at the end of the test, before this object goes.
    platform::Clock::setCurrent(&clock);
    platform::ProgressView* bar = page->progressView();
    EXPECT_EQ(bar->geometry(), QRect(0, 64, page->view()->width(), 1));
    // Two starts in quick succession leave one timer.
    page->webViewDidStartLoad(page->webView());
    // The callbacks are called directly instead of loading a page, so the engine's own timing
    // cannot add ticks or starts.
    page->webViewDidStartLoad(page->webView());
    EXPECT_EQ(clock.pendingCount(), 1);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(platform::Application::shared().isNetworkActivityIndicatorVisible());

    // A tick is 250 ms, and the expected values follow log10(tick / 4), the logarithm of the
    // seconds passed, held between 0 and 0.95. Tick 1 would give log10(0.25), which is negative,
    // so 0; tick 8 gives log10(2) = 0.30103; tick 36 gives log10(9) = 0.954, cut to 0.95, where
    // tick 60 stays too.
    const std::pair<int, float> ticks[] = {{1, 0.0f},      {4, 0.0f},   {8, 0.30103f}, {16, 0.60206f},
                                           {35, 0.94201f}, {36, 0.95f}, {60, 0.95f}};
    int done = 0;
    for (const auto& [tick, value] : ticks) {
        // Advances by the difference to the previous row: from tick 8 to 16 that is 8 * 250 = 2000
        // ms.
        clock.advance(qint64(tick - done) * 250);
        done = tick;
        EXPECT_EQ(page->progressViewRefreshCount(), tick);
        EXPECT_NEAR(bar->progress(), value, 1e-4) << tick;
    }
    // Finishing fills the bar but leaves it in view. The next tick hides it, sets it back to 0 and
    // drops the timer, so the user gets to see it full.
    page->webViewDidFinishLoad(page->webView());
    EXPECT_EQ(bar->progress(), 1.0f);
    EXPECT_FALSE(platform::Application::shared().isNetworkActivityIndicatorVisible());
    EXPECT_TRUE(bar->isVisible());
    clock.advance(250);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->progress(), 0.0f);
    EXPECT_EQ(page->refreshTimer(), nullptr);
    EXPECT_EQ(clock.pendingCount(), 0);

    // A load that fails before the first tick: full, then gone a tick later.
    page->webViewDidStartLoad(page->webView());
    // No tick has run since the start, so the full bar comes from the failure callback and not
    // from the timer.
    page->webViewDidFailLoadWithError(page->webView(), {});
    EXPECT_EQ(bar->progress(), 1.0f);
    clock.advance(250);
    EXPECT_FALSE(bar->isVisible());
    platform::Clock::setCurrent(nullptr);
}

TEST_F(VRTWebPageTest, TitleFromTheDocumentAlsoWhenEmpty)
{
    // The title given here holds only until the document brings its own.
    auto* page = new VRTWebViewController(servers.page(QStringLiteral("push.html")), QStringLiteral("标题"));
    window.push(page);
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return page->navigationItem()->title() == QStringLiteral("推送消息"); }, 15000));
    // A document without a title empties the navigation title; neither the previous page's title
    // nor the one given to the constructor comes back.
    page->webView()->loadHTMLString(QStringLiteral("<html><body>no title</body></html>"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->navigationItem()->title().isEmpty(); }, 15000));
}
