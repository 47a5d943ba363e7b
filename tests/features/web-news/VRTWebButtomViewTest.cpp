// The web toolbar in a test host: it follows the web view's loads and history, forwards every
// callback to its own delegate and drives the web view by its buttons.
#include "WebPageTestSupport.h"

#include "features/web-news/VRTWebButtomView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/ManualClock.h"
#include "platform/ViewTag.h"

namespace {

// A host delegate that refuses addresses holding "refuse" and records what it hears.
struct ToolbarHost : platform::WebViewDelegate {
    // Callback names in order of arrival. The tests compare the whole list, so an extra or
    // repeated callback fails them as much as a missing one.
    QStringList heard;
    std::optional<bool> webViewShouldStartLoadWithRequest(platform::WebView*, const QUrl& request,
                                                          platform::WebView::NavigationType) override
    {
        // Recorded before the address is judged, so a refused request still leaves "should"
        // behind.
        heard << QStringLiteral("should");
        return !request.toString().contains(QLatin1String("refuse"));
    }
    void webViewDidStartLoad(platform::WebView*) override { heard << QStringLiteral("start"); }
    void webViewDidFinishLoad(platform::WebView*) override { heard << QStringLiteral("finish"); }
    void webViewDidFailLoadWithError(platform::WebView*, const platform::Error&) override
    {
        heard << QStringLiteral("fail");
    }
};

// A delegate that answers nothing of its own.
struct SilentHost : platform::WebViewDelegate {};

class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The web view's 623 and the bar's 44 fill the height of 667. The web view is made first
        // because the bar's constructor takes it, and the host must be shown because a Qt child
        // does not count as visible while its parent is hidden.
        host.resize(375, 667);
        web = new platform::WebView(&host);
        web->setGeometry(0, 0, 375, 623);
        bar = new VRTWebButtomView(QRect(0, 623, 375, 44), web, &host);
        host.show();
    }
    bool loaded(const QString& name)
    {
        // The address alone could match while the load still runs, so the end of loading and the
        // returned refresh button are awaited too; the button shows that the bar has also handled
        // the end. The suffix keeps the pages apart: "shop-item.html" does not end with
        // "shop.html".
        return testsupport::waitUntil(
            [&] {
                return web->request().toString().endsWith(name) && !web->isLoading() && bar->btnRefresh()->isVisible();
            },
            15000);
    }

    webtest::WebServers servers;
    // Declared after servers and so destroyed before them: the page servers are still there while
    // the widgets go.
    QWidget host;
    platform::WebView* web = nullptr;
    VRTWebButtomView* bar = nullptr;
};

} // namespace

TEST_F(ToolbarTest, StatesFollowTheWebView)
{
    // Right after creation: animating, refresh hidden, the buttons where the screen puts them.
    EXPECT_EQ(web->delegate(), bar);
    EXPECT_TRUE(bar->animationView()->isAnimating());
    EXPECT_FALSE(bar->btnRefresh()->isVisible());
    EXPECT_EQ(bar->btnBack()->geometry(), QRect(14, 13, 25, 18));
    EXPECT_EQ(bar->btnPre()->geometry().x(), 64);
    // 375 - 39 = 336, and 336 + 25 = 361, which leaves 14 at the right edge, the same margin the
    // back button has on the left.
    EXPECT_EQ(bar->btnRefresh()->geometry(), QRect(375 - 39, 10, 25, 25));
    EXPECT_EQ(platform::ViewTag::tag(bar->btnRefresh()), VRTWebButtomView::RefreshTag);

    ToolbarHost delegate;
    // The bar is itself the web view's delegate, as checked above, so a host registers here.
    // Setting the host on the web view would cut the bar off from the loads it follows.
    bar->setDelegate(&delegate);
    web->loadRequest(QUrl(servers.page(QStringLiteral("shop.html"))));
    ASSERT_TRUE(loaded(QStringLiteral("shop.html")));
    EXPECT_EQ(delegate.heard, (QStringList{"should", "start", "finish"}));
    EXPECT_FALSE(bar->animationView()->isAnimating());
    EXPECT_FALSE(bar->btnBack()->isEnabled());
    EXPECT_FALSE(bar->btnPre()->isEnabled());
    testsupport::saveWidgetPicture(bar, QStringLiteral("web-toolbar-idle"));

    // The host's refusal stands.
    delegate.heard.clear();
    webtest::evaluate(web, QStringLiteral("location.href = 'refuse.html'"));
    // The question arrives first; the 200 ms after it give an unwanted "start" time to show up
    // before the list is compared.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !delegate.heard.isEmpty(); }));
    testsupport::runEventLoop(200);
    EXPECT_EQ(delegate.heard, QStringList{"should"});

    // A relative link, which resolves against shop.html because the refused load left that page in
    // place.
    webtest::evaluate(web, QStringLiteral("location.href = 'shop-item.html'"));
    ASSERT_TRUE(loaded(QStringLiteral("shop-item.html")));
    EXPECT_TRUE(bar->btnBack()->isEnabled());
    EXPECT_FALSE(bar->btnPre()->isEnabled());
    bar->btnBack()->click();
    ASSERT_TRUE(loaded(QStringLiteral("shop.html")));
    EXPECT_FALSE(bar->btnBack()->isEnabled());
    EXPECT_TRUE(bar->btnPre()->isEnabled());
    bar->btnPre()->click();
    ASSERT_TRUE(loaded(QStringLiteral("shop-item.html")));

    // Refresh shows the animation at once, before the web view reports the start.
    bar->btnRefresh()->click();
    EXPECT_TRUE(bar->animationView()->isAnimating());
    EXPECT_FALSE(bar->btnRefresh()->isVisible());
    // The address already ends with this name, so the wait rests on the load's end and on the
    // refresh button that the click has just hidden.
    ASSERT_TRUE(loaded(QStringLiteral("shop-item.html")));
}

TEST_F(ToolbarTest, ADelegateThatDoesNotAnswerLetsEveryRequestLoadAndAHostsStopButtonStops)
{
    SilentHost silent;
    bar->setDelegate(&silent);
    // A click hands the button itself to buttonBarTouch, so the host's button runs through the
    // bar's own handler, marked with StopTag.
    auto* stop = VRTWebButtomView::selectButton(
        QRect(100, 10, 25, 25), [this](platform::Button* b) { bar->buttonBarTouch(b); }, QImage(), QImage(), QImage(),
        QStringLiteral("×"), bar);
    platform::ViewTag::setTag(stop, VRTWebButtomView::StopTag);
    bar->setBtnStop(stop);
    web->loadRequest(QUrl(servers.page(QStringLiteral("shop.html"))));
    ASSERT_TRUE(loaded(QStringLiteral("shop.html")));
    EXPECT_TRUE(stop->isHidden());

    // A page that is slow to answer: the stop button ends its load.
    servers.pages.route(QStringLiteral("/slow"), [](const standin::HttpRequest&) {
        standin::HttpResponse response = standin::HttpResponse::text("<html>late</html>");
        // Three seconds leave room to see the load running and to click stop before any answer
        // comes.
        response.delayMs = 3000;
        return response;
    });
    web->loadRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/slow").arg(servers.pages.port())));
    ASSERT_TRUE(testsupport::waitUntil([&] { return web->isLoading(); }));
    stop->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !web->isLoading(); }));
    EXPECT_TRUE(bar->btnRefresh()->isVisible());
    EXPECT_TRUE(stop->isHidden());
}
