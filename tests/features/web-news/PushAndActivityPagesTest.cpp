// The push message page (overlay while loading, the address trimmed and escaped) and the
// activity page (status request, the user's id, the shake marker, share).
#include "WebPageTestSupport.h"

#include "app/UMSocialProvider.h"
#include "base/GWLoadingViewManager.h"
#include "features/web-news/QNWebViewController.h"
#include "features/web-news/ZRPushWebViewController.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationItem.h"
#include "platform/ProgressView.h"
#include "platform/ShareSheet.h"

#include <QFile>
#include <QMediaPlayer>

using webtest::evaluate;

namespace {

// Gives every test its own page servers and a window to push pages into. Members are destroyed in
// reverse order, so the window goes before the servers that its pages load from.
class WebPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The activity on the test's own page server.
        const QString activity = servers.page(QStringLiteral("activity.html"));
        // The status answer reports a running activity and names the page to open. The lambda
        // keeps its own copy of the address, because it runs long after SetUp() has returned.
        servers.stationApi->action(
            QStringLiteral("activity/get_status"), [activity](const standin::StationApiStandIn::Call&) {
                return standin::HttpResponse::json(
                    QStringLiteral("{\"ret\":0,\"desp\":\"\",\"data\":{\"status\":1,\"url\":\"%1\"}}")
                        .arg(activity)
                        .toUtf8());
            });
    }
    // Counts only calls to the status address, so loading the pages themselves doesn't affect the
    // number.
    int statusRequests() const
    {
        return int(servers.station.requestsTo(QStringLiteral("/api/activity/get_status.json")).size());
    }

    webtest::WebServers servers;
    webtest::WebWindow window;
};

} // namespace

TEST_F(WebPagesTest, PushPageShowsTheOverlayUntilThePageHasLoaded)
{
    // Made as the tab controller and the delegate make it.
    platform::ViewController* made = platform::ClassRegistry::shared().create(
        QStringLiteral("ZRPushWebViewController"),
        {QStringLiteral("  ") + servers.page(QStringLiteral("push.html")) + QStringLiteral("?n=路 1\n"),
         QStringLiteral("消息")});
    auto* page = qobject_cast<ZRPushWebViewController*>(made);
    // Fails if the registry doesn't know the name or makes another class. The tests after it would
    // crash on the null pointer.
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
    bool overlaySeen = false;
    window.push(page);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            // The overlay comes and goes while the page loads, so it is sampled on each pass of
            // the wait and remembered. The address is checked as well, because a web view that
            // hasn't started yet isn't loading either.
            overlaySeen = overlaySeen || page->loadingViewManager()->showCount() > 0;
            return page->webView()->request().toString().contains(QLatin1String("push.html"))
                && !page->webView()->isLoading();
        },
        15000));
    EXPECT_TRUE(overlaySeen);
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);
    EXPECT_EQ(page->title(), QStringLiteral("消息"));
    EXPECT_EQ(page->webView()->geometry(), QRect(0, 64, page->view()->width(), page->view()->height() - 64));
    // The input had two spaces in front and a line break at the end, and both are gone. Inside the
    // query the character became its three UTF-8 bytes and the space became %20.
    EXPECT_EQ(page->webView()->request().query(QUrl::FullyEncoded), QStringLiteral("n=%E8%B7%AF%201"));
    // The phone number stays text: nothing in the page makes it a link.
    EXPECT_EQ(evaluate(page->webView(), QStringLiteral("document.links.length")).toInt(), 0);
    testsupport::runEventLoop(500);
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("web-push-page"));
}

TEST_F(WebPagesTest, PushPageLoadsNothingButWebAddresses)
{
    auto* page = new ZRPushWebViewController(QStringLiteral("file:///etc/passwd"), QStringLiteral("t"));
    window.push(page);
    // Nothing is supposed to happen, so there is no condition to wait for. The pause gives an
    // unwanted load time to start.
    testsupport::runEventLoop(300);
    EXPECT_TRUE(page->webView()->request().isEmpty());
    // No load means no end of a load to take the overlay away, so it must not be shown at all for
    // a refused address.
    EXPECT_EQ(page->loadingViewManager()->showCount(), 0);
}

TEST_F(WebPagesTest, ActivityPageAsksTheStatusAndAddsTheUsersId)
{
    auto* page = new QNWebViewController;
    EXPECT_EQ(page->title(), QStringLiteral("活动"));
    // The share provider is a single shared object and may still hold the text of an earlier test.
    UMSocialProvider::shareInstance().setShareText(QString());
    page->share(); // before the answer: nothing
    EXPECT_TRUE(UMSocialProvider::shareInstance().shareText().isEmpty());
    window.push(page);
    ASSERT_TRUE(webtest::waitForPage(page->webView(), QStringLiteral("activity.html")));
    EXPECT_EQ(statusRequests(), 1);
    // The minus here is the full-width character U+FF0D, not the ASCII hyphen, and the next check
    // expects its UTF-8 bytes EF BC 8D. Typing an ordinary hyphen breaks both.
    EXPECT_TRUE(page->webPageURLString().endsWith(QStringLiteral("activity.html?&uid=－1")));
    EXPECT_TRUE(page->webView()->request().toString(QUrl::FullyEncoded).endsWith(QLatin1String("?&uid=%EF%BC%8D1")));
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return page->navigationItem()->title() == QStringLiteral("岁末摇一摇"); }));
    EXPECT_EQ(page->progressView()->geometry().top(), 64);
    testsupport::runEventLoop(500);
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("web-activity-page"));

    // The shake link plays the sound and the web view still tries the address.
    evaluate(page->webView(), QStringLiteral("document.getElementById('shake').click(); 1"));
    // The player doesn't exist until the sound is needed, so it is waited for before its source is
    // read.
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->player() != nullptr; }));
    EXPECT_TRUE(page->player()->source().toLocalFile().endsWith(QLatin1String("shakeMusic.mp3")));
    EXPECT_TRUE(QFile::exists(page->player()->source().toLocalFile()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->webView()->isLoading(); }));
    EXPECT_TRUE(page->webView()->request().toString().contains(QLatin1String("activity.html")));

    page->share();
    EXPECT_EQ(UMSocialProvider::shareInstance().shareText(),
              QStringLiteral("我在@无线栖川 发现了一个《岁末摇一摇》活动很有意思，推荐给大家")
                  + page->webPageURLString());
    // The sheet may be a window of its own or a child of the page's window. Both places are
    // searched, so that no open sheet is left for the next test.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* sheet = qobject_cast<platform::ShareSheet*>(widget))
            sheet->close();
    }
    for (platform::ShareSheet* sheet : window.window.findChildren<platform::ShareSheet*>())
        sheet->close();
}

TEST_F(WebPagesTest, ActivityPageWithAnAddressAsksNothingAndKeepsItsTitleForAnUntitledDocument)
{
    auto* page = new QNWebViewController;
    // Setting the address before the page is pushed is what makes it skip the status request, as
    // the count at the end confirms.
    page->setWebPageURLString(servers.page(QStringLiteral("shop-item.html")));
    window.push(page);
    ASSERT_TRUE(webtest::waitForPage(page->webView(), QStringLiteral("shop-item.html")));
    // Replaces the loaded page with one that has no title. Its address has the scheme "about",
    // which tells the wait that the second document is in place.
    page->webView()->loadHTMLString(QStringLiteral("<html><body>untitled</body></html>"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return page->webView()->request().scheme() == QLatin1String("about") && !page->webView()->isLoading();
    }));
    testsupport::runEventLoop(200);
    EXPECT_EQ(page->navigationItem()->title(), QStringLiteral("城市纪念帆布包") /* the served page's title */);
    EXPECT_EQ(statusRequests(), 0);
}

TEST_F(WebPagesTest, WhetherAnActivityRuns)
{
    // An optional keeps "no answer yet" apart from the answer false, which a plain bool couldn't
    // do.
    std::optional<bool> answer;
    QNWebViewController::isHasActivity([&](bool has) { answer = has; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);

    // Each body breaks one condition: status 0, a ret other than 0, and no ret at all. Only ret 0
    // together with status 1 counts as a running activity.
    for (const QByteArray& body :
         {QByteArray("{\"ret\":0,\"data\":{\"status\":0}}"),
          QByteArray("{\"ret\":1,\"desp\":\"x\",\"data\":{\"status\":1}}"), QByteArray("{\"data\":{\"status\":1}}")}) {
        servers.station.route(QStringLiteral("/api/activity/get_status.json"),
                              [body](const standin::HttpRequest&) { return standin::HttpResponse::json(body); });
        // Without the reset, the next wait would end at once on the previous answer.
        answer.reset();
        QNWebViewController::isHasActivity([&](bool has) { answer = has; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return answer.has_value(); }));
        EXPECT_FALSE(*answer) << body.constData();
    }
    // Points the requests at a port where no server is expected, to check that a failed connection
    // still calls back, with false, and doesn't leave the caller waiting.
    QNHttpTool::setStationPort(1);
    answer.reset();
    QNWebViewController::isHasActivity([&](bool has) { answer = has; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
}
