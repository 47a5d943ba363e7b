// The news detail page in the real web engine, on the stand-in's news pages: the address of each
// kind of item, the loading overlay, the links inside the page (the bridge first, then the news
// links), comment, collect with and without a login, and the addresses it shares.
#include "NewsTestSupport.h"
#include "WebPageTestSupport.h"

#include "app/UMSocialProvider.h"
#include "base/GWLoadingView.h"
#include "features/account/ZRLoginViewController.h"
#include "features/web-news/VRTWebViewController.h"
#include "features/web-news/ZRNewsDetailWebViewController.h"
#include "platform/ClassRegistry.h"
#include "platform/ShareService.h"
#include "platform/ShareSheet.h"
#include "tools/standin/NewsApiStandIn.h"

#include <gtest/gtest.h>

using webtest::evaluate;

namespace {

// The address the page builds for items of type "news" and "adv", with the id appended: 123 gives
// an address ending in ?id=123. The tests compare it as text.
const QString DetailAddressOf =
    QStringLiteral("http://127.0.0.1:18080/civra-api-client-web/v7/infoConfCall/toInfoConfDetailWap?id=");

// Opens detail pages for items made to order and collects the events they send. The login state
// and the collected news live in the shared app data, so TearDown resets both; otherwise one
// test's login would let the next one collect without being asked.
class NewsDetailPageTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ZRAppData::shareInstance().isLogin = false;
        ZRAppData::shareInstance().userCollectNewsList.clear();
    }
    static std::shared_ptr<ZRNewsInfo> newsOf(const QString& type, qint64 id, const QString& wapURL = {})
    {
        auto news = newstest::item({.type = 1,
                                    .title = QStringLiteral("新闻标题"),
                                    .urls = {QStringLiteral("http://img.example/p0.jpg")},
                                    .id = id});
        // The text type, which decides the page's address, is a different value from the numeric
        // type given to the item above, and has to be set separately.
        news->type = type;
        news->wap_url = wapURL;
        return news;
    }
    // The stand-in's page of an item of the kind "wap".
    QString wapPage(qint64 id, const QString& query = {}) const
    {
        // The port is asked from the running server. The query is filled in last, so a percent
        // sign in it cannot be taken for one of the place markers.
        return QStringLiteral("http://127.0.0.1:%1%2?id=%3%4")
            .arg(servers.platform.port())
            .arg(standin::NewsApiStandIn::WapPagePath)
            .arg(id)
            .arg(query);
    }
    ZRNewsDetailWebViewController* open(const std::shared_ptr<ZRNewsInfo>& news, const QString& address = {})
    {
        auto* page = new ZRNewsDetailWebViewController(QStringLiteral("新闻资讯"), news);
        // Set before the push, so the page has it when it is shown. It does not always count: an
        // "adv" item ignores it, while an item of type "other" uses it.
        page->setWebPageURLString(address);
        window.push(page);
        return page;
    }
    ZRNewsDetailWebViewController* openLoaded(const std::shared_ptr<ZRNewsInfo>& news)
    {
        ZRNewsDetailWebViewController* page = open(news);
        // A fatal assertion cannot be used in a function that returns a value, so a failed load is
        // recorded here and the caller still gets the page.
        EXPECT_TRUE(webtest::waitForPage(page->webView(), standin::NewsApiStandIn::WapPagePath));
        return page;
    }
    void click(ZRNewsDetailWebViewController* page, const char* element)
    {
        // The click happens inside the document, so a link takes the same way through the web
        // view's load decision as one followed by a user.
        evaluate(page->webView(), QStringLiteral("document.getElementById('%1').click()").arg(QLatin1String(element)));
    }
    static QString documentTitle(ZRNewsDetailWebViewController* page)
    {
        return evaluate(page->webView(), QStringLiteral("document.getElementById('title').textContent")).toString();
    }

    // Declared first and so destroyed last: the pages in the window never outlive the servers they
    // load from.
    featuretest::StandInServers servers;
    webtest::WebWindow window;
    newstest::Events events;
};

} // namespace

TEST_F(NewsDetailPageTest, TheAddressFollowsTheKindOfItem)
{
    const QString blank = VRTWebViewController::blankPageURLString();
    const struct {
        QString type;
        qint64 id;
        QString wap;
        QString callerAddress;
        QString address;
    } table[] = {
        {"news", 123, {}, {}, DetailAddressOf + "123"},
        {"adv", 9, {}, QStringLiteral("http://ignored/"), DetailAddressOf + "9"},
        {"wap", 5, QStringLiteral("http://h/w?id=5"), {}, QStringLiteral("http://h/w?id=5")},
        {"other", 1, QStringLiteral("http://h/w"), QStringLiteral("http://caller/page"),
         QStringLiteral("http://caller/page")},
        {"", 1, {}, {}, blank},
    };
    // Row by row: "news" and "adv" append the id to the detail address, "wap" uses its own
    // address, "other" ignores its own and takes the caller's, and an empty type without any
    // address falls back to the blank page.
    for (const auto& row : table) {
        SCOPED_TRACE(row.type.toStdString());
        ZRNewsDetailWebViewController* page = open(newsOf(row.type, row.id, row.wap), row.callerAddress);
        EXPECT_EQ(page->webPageURLString(), row.address);
        // Each page is removed before the next row, so the loop starts again from the same
        // navigation stack.
        window.navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
    // One event for each of the five pages opened, the blank one included.
    EXPECT_EQ(events.take(), QStringList(5, QStringLiteral("E_C_home_newsDetailClick")));
}

TEST_F(NewsDetailPageTest, AWapAddressLoadsTrimmedAndEscapedUnderTheOverlayAndOnlyOverHttp)
{
    const QString address =
        QStringLiteral(" ") + wapPage(1005, QStringLiteral("&q=中文 字#top")) + QStringLiteral("\n");
    ZRNewsDetailWebViewController* page = open(newsOf(QStringLiteral("wap"), 1005, address));
    // The parts fill the screen without gaps: 64 + 559 = 623, where the bottom bar starts, and 623
    // + 44 = 667. Three buttons of 125 make up the width of 375.
    EXPECT_EQ(page->webView()->geometry(), QRect(0, 64, 375, 559));
    EXPECT_EQ(page->bottomWebView()->geometry(), QRect(0, 623, 375, 44));
    EXPECT_EQ(page->commentButton()->geometry(), QRect(0, 0, 125, 44));
    EXPECT_EQ(page->collectNewsButton()->geometry(), QRect(125, 0, 125, 44));
    EXPECT_EQ(page->shareButton()->geometry(), QRect(250, 0, 125, 44));
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());
    ASSERT_TRUE(webtest::waitForPage(page->webView(), standin::NewsApiStandIn::WapPagePath));
    // Fully encoded, because the default text form of a QUrl decodes readable characters and would
    // hide whether they were escaped.
    const QString loaded = page->webView()->request().toString(QUrl::FullyEncoded);
    // 中文 and 字 become their UTF-8 bytes in percent form and the blank becomes %20, while ?, &, =
    // and # keep their roles. Escaping those too would turn the query and the #top fragment into
    // plain text.
    EXPECT_TRUE(loaded.contains(QStringLiteral("?id=1005&q=%E4%B8%AD%E6%96%87%20%E5%AD%97#top")))
        << loaded.toStdString();
    EXPECT_EQ(documentTitle(page), QStringLiteral("滨海步道全线贯通"));
    EXPECT_EQ(page->webViewLoadingViewManager()->showCount(), 0) << "the overlay went with the load";

    // The overlay covers the web view from the start of a load to its end, failure included.
    page->webViewDidStartLoad(page->webView());
    // The real load is over, so the delegate methods are called by hand, which holds the overlay
    // in place to be examined. It is looked up below the web view, the area it covers.
    auto* overlay = page->webView()->findChild<GWLoadingView*>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(testsupport::labelTexts(overlay).contains(QStringLiteral("加载中...")));
    page->webViewDidFailLoadWithError(page->webView(), {});
    EXPECT_EQ(page->webViewLoadingViewManager()->showCount(), 0);

    // Addresses of any other scheme are not opened.
    ZRNewsDetailWebViewController* other =
        open(newsOf(QStringLiteral("wap"), 6, QStringLiteral("javascript:alert(1)")));
    // The refused address ends in a page read from a local file. Both conditions are needed, since
    // a load still running says nothing about where it will end.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return !other->webView()->isLoading() && other->webView()->request().isLocalFile(); }, 10000));
}

TEST_F(NewsDetailPageTest, TheBridgeDecidesFirstThenNewsLinksOpenPagesAndAreNeverLoaded)
{
    ZRNewsDetailWebViewController* page = openLoaded(newsOf(QStringLiteral("wap"), 1005, wapPage(1005)));
    // Remembered to show later that none of the links replaced the document.
    const QString title = documentTitle(page);

    // Links of the page itself: the next item as a nested news page.
    click(page, "related");
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.navigation->topViewController() != page; }));
    auto* nested = qobject_cast<ZRNewsDetailWebViewController*>(window.navigation->topViewController());
    ASSERT_NE(nested, page);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->title(), QStringLiteral("新闻资讯"));
    // The nested page gets a new item of type "wap" carrying the link's full address, so it loads
    // that address as it stands. The real headline is not known at this point, and the item's
    // title is the page's general one.
    EXPECT_EQ(nested->newsInfo()->type, QStringLiteral("wap"));
    EXPECT_EQ(nested->newsInfo()->newsInfoDetail->title, QStringLiteral("新闻资讯"));
    EXPECT_EQ(nested->newsInfo()->wap_url, DetailAddressOf + "1006");
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();

    // The vote link opens the vote page over this one.
    platform::ClassRegistry::shared().registerClass(ZRNewsDetailWebViewController::VotePageClassName,
                                                    [] { return new platform::ViewController; });
    click(page, "vote");
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.navigation->topViewController() != page; }));
    platform::ViewController* vote = window.navigation->topViewController();
    // Removed as soon as the page is open and before the next assertion, so a failure cannot leave
    // the class registered. The table below also relies on there being no vote page.
    platform::ClassRegistry::shared().unregisterClass(ZRNewsDetailWebViewController::VotePageClassName);
    ASSERT_NE(vote, page);
    // The registered class is a plain ViewController without these members, so the address and the
    // target are read back as Qt properties.
    EXPECT_EQ(vote->property("webPageURLString").toString(),
              QStringLiteral("http://127.0.0.1:18080/standin/pages/vote.html?web_type=banner_adv_type&vote=1005"));
    EXPECT_EQ(vote->property("target").value<QObject*>(), page);
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    // The bridge takes its requests and answers in the page.
    click(page, "user");
    // The answer comes through the page's script and has to be waited for; the two checks after it
    // show that the request caused neither a load nor a new page.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !webtest::answers(page->webView()).isEmpty(); }));
    EXPECT_EQ(documentTitle(page), title) << "the page stayed";
    EXPECT_EQ(window.navigation->topViewController(), page);

    // The decisions one by one.
    const struct {
        QString link;
        bool loads;
        QString opens; // the nested page's address, empty when nothing opens
    } table[] = {
        {"civra-v7-news:/news/page?id=5", false, "http://127.0.0.1:18080/news/page?id=5"},
        {"civra-v7-news:/a?web_type=banner_adv_type", false, {}}, // no vote page registered: only logged
        {"civra-v7-news:/page:2", false, {}},
        {"civra-v7-news", false, {}},
        {"http://127.0.0.1:1/other", true, {}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.link.toStdString());
        const std::optional<bool> decision = page->webViewShouldStartLoadWithRequest(
            page->webView(), QUrl(row.link), platform::WebView::NavigationType::LinkClicked);
        // An empty decision counts as permission to load.
        EXPECT_EQ(decision.value_or(true), row.loads);
        auto* opened = qobject_cast<ZRNewsDetailWebViewController*>(window.navigation->topViewController());
        // Either a page opened and the row names its address, or the top page is still the first
        // one and the row names none.
        EXPECT_EQ(opened != page, !row.opens.isEmpty());
        if (opened != page) {
            EXPECT_EQ(opened->newsInfo()->wap_url, row.opens);
            window.navigation->popViewControllerAnimated(false);
            testsupport::processEvents();
        }
    }
}

TEST_F(NewsDetailPageTest, CommentAsksThePageToOpenItsComments)
{
    ZRNewsDetailWebViewController* page = openLoaded(newsOf(QStringLiteral("wap"), 1003, wapPage(1003)));
    // Discards the event sent on opening, so the check below sees the comment event alone.
    events.take();
    page->commentButton()->click();
    // The page's script records the calls it receives. The joined text being exactly "2" means one
    // call with that value; a second call would add a comma.
    EXPECT_TRUE(testsupport::waitUntil([&] {
        return evaluate(page->webView(), QStringLiteral("clientCalls.join(',')")).toString() == QLatin1String("2");
    }));
    EXPECT_EQ(events.take(), QStringList{QStringLiteral("E_C_newsDetail_commentNewsClick")});
    // The picture waits for the page's first painted frame (the web view paints apart from the
    // widgets): until then the whole view is one colour.
    testsupport::waitUntil([&] {
        const QImage frame = page->webView()->grab().toImage();
        const QRgb first = frame.pixel(0, 0);
        // Every fourth pixel in both directions is compared with the first, which is enough to
        // find drawn text or pictures. The result of the wait is not checked: after a timeout the
        // picture is simply saved as it is.
        for (int y = 0; y < frame.height(); y += 4) {
            for (int x = 0; x < frame.width(); x += 4) {
                if (frame.pixel(x, y) != first)
                    return true;
            }
        }
        return false;
    });
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("news-detail"));
}

TEST_F(NewsDetailPageTest, CollectingWantsALoginAndComesBackWithNothingCollected)
{
    auto news = newsOf(QStringLiteral("news"), 31);
    ZRNewsDetailWebViewController* page = open(news);
    // Without a login the click opens the login page in place of collecting.
    page->collectNewsButton()->click();
    auto* login = qobject_cast<ZRLoginViewController*>(window.navigation->topViewController());
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->hidesBottomBarWhenPushed());
    // Fatal, because the handler is called below and an empty one could not be.
    ASSERT_TRUE(login->completionHandler());

    ZRUserInfo user;
    user.mobile = QStringLiteral("13900000001");
    // The flag is set before the handler runs, as after a real login. Even so nothing is collected
    // on return: the first click is not repeated, and the user has to press the button again.
    ZRAppData::shareInstance().isLogin = true;
    login->completionHandler()(user);
    testsupport::processEvents();
    EXPECT_EQ(window.navigation->topViewController(), page);
    EXPECT_FALSE(page->collectNewsButton()->isSelected());
    EXPECT_FALSE(news->isCollect);
    EXPECT_TRUE(ZRAppData::shareInstance().userCollectNewsList.isEmpty());
}

TEST_F(NewsDetailPageTest, CollectingMarksTheCallersItemAndTakingBackRemovesEveryEntryOfItsId)
{
    ZRAppData& data = ZRAppData::shareInstance();
    data.isLogin = true;
    auto news = newsOf(QStringLiteral("news"), 32);
    ZRNewsDetailWebViewController* page = open(news);
    events.take();
    EXPECT_FALSE(page->collectNewsButton()->isSelected());
    page->collectNewsButton()->click();
    EXPECT_TRUE(page->collectNewsButton()->isSelected());
    // The page shares the item with its caller, so a list that opened the page sees the new state
    // without being told.
    EXPECT_TRUE(news->isCollect) << "the caller's own item";
    // The collection stores items by value; its entry is a copy with its own mark, checked
    // separately.
    ASSERT_EQ(data.userCollectNewsList.size(), 1);
    EXPECT_TRUE(data.userCollectNewsList.first().isCollect);
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("添加收藏成功")));
    EXPECT_EQ(events.take(), QStringList{QStringLiteral("E_C_newsDetail_collectNewsClick")});

    // The list is now 32, 32, 33. Taking back must remove both entries of 32 and leave 33, so
    // removing just the first match would fail here.
    data.userCollectNewsList.append(*newsOf(QStringLiteral("news"), 32)); // another entry of the same id
    data.userCollectNewsList.append(*newsOf(QStringLiteral("news"), 33));
    page->collectNewsButton()->click();
    EXPECT_FALSE(page->collectNewsButton()->isSelected());
    EXPECT_FALSE(news->isCollect);
    ASSERT_EQ(data.userCollectNewsList.size(), 1);
    EXPECT_EQ(data.userCollectNewsList.first().id.toInt(), 33);
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("取消收藏成功")));
    EXPECT_TRUE(events.take().isEmpty()) << "taking back sends no event";

    // Opened for an item already collected (another object of its id), the button starts selected;
    // taken back after the collection lost it elsewhere, it only deselects.
    ZRNewsDetailWebViewController* again = open(newsOf(QStringLiteral("news"), 33));
    // Item 33 is still in the collection from above. The page was given a different object with
    // that id, so the button's state comes from the id and not from the object's own mark.
    EXPECT_TRUE(again->collectNewsButton()->isSelected());
    data.userCollectNewsList.clear();
    // Earlier tips may still be on the screen, so their number is compared before and after
    // instead of expecting none.
    const int tips = int(featuretest::tipTexts(&window.window).size());
    again->collectNewsButton()->click();
    EXPECT_FALSE(again->collectNewsButton()->isSelected());
    testsupport::processEvents();
    EXPECT_EQ(featuretest::tipTexts(&window.window).size(), tips);
}

TEST_F(NewsDetailPageTest, SharingGivesThePublicAddressOfTheItemsIdParameter)
{
    UMSocialProvider::shareInstance().configureUMSocial();
    const QString share =
        QStringLiteral("http://127.0.0.1:50081/civra-api-client-web/v7/infoConfCall/toInfoConfDetail?id=%1"
                       "&clientType=2&app=messenger&from=singlemessage&isappinstalled=1#");
    const QString longText = QStringLiteral("@无线栖川 新闻资讯不间断更新，助您随时随地了解天下事 新闻标题");
    const struct {
        QString type;
        QString wap;
        QString link;
        QString text;
        bool webImage;
    } table[] = {
        {"news", QStringLiteral("http://h/p?id=77"), share.arg(77), longText, true},
        {"news", QStringLiteral("http://h/p?id=12&k=3"), share.arg(12), longText, true},
        {"adv", QStringLiteral("http://h/p?xid=4&id=7#x"), share.arg(7), longText, true},
        {"news", QStringLiteral("http://h/p?x=1"), QStringLiteral("http://h/p?x=1&clientType=2"), longText, true},
        {"news", QString(), share.arg(55), longText, true}, // no link: the item's own id
        {"wap", QStringLiteral("http://h/w?id=9"), QStringLiteral("http://h/w?id=9&clientType=2"),
         QStringLiteral("@无线栖川 新闻资讯"), false},
    };
    // The item's own id is 55 in each row, so 55 in a link shows that no id was found in the
    // address. The parameter ends at & or #, and xid=4 is not taken for id: xid=4&id=7#x gives 7.
    // An address without id keeps its own link with &clientType=2 added, as a "wap" item does.
    for (const auto& row : table) {
        SCOPED_TRACE(row.wap.toStdString());
        ZRNewsDetailWebViewController* page = open(newsOf(row.type, 55, row.wap));
        events.take();
        page->shareButton()->click();
        // Read right after the click: the content is already prepared for the target before one is
        // chosen on the sheet.
        const platform::ShareContent content =
            platform::ShareService::shared().content(platform::ShareTarget::MessengerChat);
        EXPECT_EQ(content.url, row.link);
        EXPECT_EQ(content.title, QStringLiteral("新闻标题"));
        EXPECT_EQ(content.text, row.text);
        EXPECT_EQ(content.imageUrl, row.webImage ? QStringLiteral("http://img.example/p0.jpg") : QString());
        EXPECT_EQ(UMSocialProvider::shareInstance().shareText(), row.text);
        EXPECT_EQ(events.take(),
                  (QStringList{QStringLiteral("E_C_newsDetail_shareNewsClick"),
                               QStringLiteral("E_C_trafficShare_shareClick")}));
        auto* sheet = page->view()->findChild<platform::ShareSheet*>();
        ASSERT_NE(sheet, nullptr);
        // The sheet lies in the page's view, so it is closed before the page is popped.
        sheet->cancelButton()->click();
        window.navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
    // The provider is shared and would otherwise still refer to a page that has been popped.
    UMSocialProvider::shareInstance().setViewController(nullptr);

    // All digits are joined into one number, whatever stands between them: 1, 22 and 3 give 1223.
    // A text without digits gives 0.
    EXPECT_EQ(ZRNewsDetailWebViewController::findNumFromStr(QStringLiteral("a1b22 c3")), 1223);
    EXPECT_EQ(ZRNewsDetailWebViewController::findNumFromStr(QStringLiteral("无")), 0);
    // The parameter is also found after a slash, without a question mark, and the # ends it.
    EXPECT_EQ(ZRNewsDetailWebViewController::shareNewsID(QStringLiteral("p/id=3#x")), 3);
}
