// The about pages: the web page with the bridge and its not-found page, and the native page.
#include "WebPageTestSupport.h"

#include "features/web-news/VRTWebViewController.h"
#include "features/web-news/ZRAboutWebViewController.h"
#include "features/web-news/ZRQuenlowenAboutViewController.h"

using webtest::evaluate;

namespace {

// Members are destroyed in reverse order, so the window and its pages go while the servers still
// exist.
class AboutPages : public ::testing::Test {
protected:
    webtest::WebServers servers;
    webtest::WebWindow window;
};

} // namespace

TEST_F(AboutPages, TheWebPageLoadsTheTrimmedAddressAndRunsBridgeCommands)
{
    auto* page = new ZRAboutWebViewController;
    // Two blanks in front and a newline behind stand for a carelessly configured address; the
    // request checked below must hold no blank.
    page->setWebPageURLString(QStringLiteral("  ") + servers.page(QStringLiteral("bridge.html"))
                              + QStringLiteral("\n"));
    window.push(page);
    ASSERT_TRUE(webtest::waitForPage(page->webView(), QStringLiteral("bridge.html")));
    EXPECT_FALSE(page->webView()->request().toString().contains(QLatin1Char(' ')));
    // A command address is taken by the bridge; the page stays.
    EXPECT_FALSE(
        page->webViewShouldStartLoadWithRequest(page->webView(), QUrl(QStringLiteral("api:{\"func_id\":20}")), {})
            .value_or(true));
    EXPECT_TRUE(page->webView()->request().toString().contains(QStringLiteral("bridge.html")));
}

TEST_F(AboutPages, AFailedLoadShowsTheNotFoundPageAndAnEmptyAddressTheBlankPage)
{
    // The load is meant to fail on the local machine itself: port 1 on the loopback address is not
    // one the test serves.
    auto* page = new ZRAboutWebViewController(QStringLiteral("http://127.0.0.1:1/about"), QStringLiteral("关于"));
    EXPECT_EQ(page->title(), QStringLiteral("关于"));
    window.push(page);
    // The title is read from the document, so the wait ends when the not-found page itself is in
    // the web view, not merely when the load has failed.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return evaluate(page->webView(), QStringLiteral("document.title")).toString() == "页面无法打开"; },
        15000));
    EXPECT_EQ(ZRAboutWebViewController(QString(), QString()).webPageURLString(),
              ZRAppConfig::shareInstance().cameraWebServer() + QStringLiteral("vizoapi/blank.jsp"));
}

TEST_F(AboutPages, TheNativePageShowsTheVersionsAndOpensTheOfficialSite)
{
    // The native page's button opens the address in the shared app data. It points to a local page
    // here and is cleared at the end, because the object outlives the test.
    ZRAppData::shareInstance().relevantParamInfo.menuShareURL = servers.page(QStringLiteral("activity.html"));
    auto* page = new ZRQuenlowenAboutViewController;
    window.push(page);
    EXPECT_EQ(page->versionLabel()->text(), QStringLiteral("版本: ") + ZRAppConfig::shareInstance().versionCode());
    EXPECT_EQ(page->environmentLabel()->text(), QStringLiteral("适用环境: iOS 7.0以上"));
    page->officeWebURLButtonTouched();
    auto* web = qobject_cast<VRTWebViewController*>(window.navigation->topViewController());
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->webPageURLString(), servers.page(QStringLiteral("activity.html")));
    ZRAppData::shareInstance().relevantParamInfo.menuShareURL.clear();
}

TEST_F(AboutPages, TheAboutServersPageShowsTheQueryAndTheClientThroughTheBridge)
{
    standin::HttpServer about;
    standin::StandInWebPages::installAbout(about);
    // The server has to listen before the origin and the page address are built, since both
    // contain its port.
    ASSERT_TRUE(about.listen());
    // The about server is a bridge origin of its own, as the configuration's about server is.
    ZRAppConfig::shareInstance().setWebBridgeOrigins(
        QList<platform::WebOrigin>{platform::WebOrigin(QStringLiteral("http"), about.host(), about.port())});
    auto* page = new ZRAboutWebViewController(
        about.baseUrl().toString() + standin::StandInWebPages::AboutPath
            + QStringLiteral("?osType=2&versNo=20&supportSystem=iOS7.0以上&cityName=栖川"),
        QStringLiteral("关于"));
    window.push(page);
    ASSERT_TRUE(webtest::waitForPage(page->webView(), standin::StandInWebPages::AboutPath));
    // Reads one element's text by its id; called again on each poll below, it sees what the page's
    // script has written meanwhile.
    const auto text = [&](const char* id) {
        return evaluate(page->webView(), QStringLiteral("document.getElementById('%1').textContent").arg(id)).toString();
    };
    // Both values come straight from the query (versNo=20, supportSystem=iOS7.0以上), so they can be
    // read as soon as the page is loaded.
    EXPECT_EQ(text("version"), QStringLiteral("20"));
    EXPECT_EQ(text("system"), QStringLiteral("iOS7.0以上"));
    // The client text arrives later, through the bridge. Until then the element shows a dash, so
    // reading it without waiting could compare the placeholder.
    ASSERT_TRUE(testsupport::waitUntil([&] { return text("client") != QStringLiteral("—"); }));
    EXPECT_EQ(text("client"), QStringLiteral("ios ") + ZRAppConfig::shareInstance().versionCode());
}
