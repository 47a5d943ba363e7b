/*
 * Shows one news item in a web view over a bar with comment, collect and share buttons. An item is
 * opened through openNewsInfo(), which pushes either this page or the vote page; the item's type
 * then decides which address loads. Every request of the web view passes through this class first,
 * where the ability bridge and the app's own news links can take it over. Collecting changes the
 * list in the shared application state, and sharing fills the shared provider before starting it.
 */
#include "features/web-news/ZRNewsDetailWebViewController.h"

#include "app/UMSocialProvider.h"
#include "base/GWImageService.h"
#include "base/GWLoadingViewManager.h"
#include "base/ZRAppConfig.h"
#include "features/account/QNUserTool.h"
#include "features/web-news/AbilityOpenManager.h"
#include "features/web-news/VRTWebViewController.h"
#include "features/web-news/WebLogging.h"
#include "platform/AnalyticsService.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "platform/WebAddress.h"
#include "platform/WebView.h"
#include "services/platformserver/ZRAppData.h"

#include <QRegularExpression>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRNewsDetailWebViewController)

ZRNewsDetailWebViewController::ZRNewsDetailWebViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRNewsDetailWebViewController::ZRNewsDetailWebViewController(const QString& webTitle,
                                                             std::shared_ptr<ZRNewsInfo> newsInfo, QObject* parent)
    : GWAppBaseViewController(parent)
    , m_newsInfo(std::move(newsInfo))
    , m_webViewLoadingViewManager(new GWLoadingViewManager(this))
{
    // Counted when the page is built for an item, not when it appears.
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_home_newsDetailClick"));
    setTitle(webTitle);
}

ZRNewsDetailWebViewController::~ZRNewsDetailWebViewController()
{
    // Null if the view never loaded. Otherwise the web view must stop calling a delegate that is
    // being destroyed.
    if (m_webView)
        m_webView->setDelegate(nullptr);
}

// ----------------------------------------------------------------------------- opening pages

void ZRNewsDetailWebViewController::openNewsInfo(platform::ViewController* host,
                                                 const std::shared_ptr<ZRNewsInfo>& item)
{
    platform::NavigationController* navigation = host ? host->navigationController() : nullptr;
    if (!navigation || !item)
        return;
    // Tested before anything else, so an address with the marker goes to the vote page whatever
    // the item's type.
    if (item->wap_url.contains(VotePageMarker)) {
        openVotePage(host, item->wap_url);
        return;
    }
    auto* detail = new ZRNewsDetailWebViewController(QStringLiteral("新闻资讯"), item);
    detail->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(detail, true);
}

void ZRNewsDetailWebViewController::openVotePage(platform::ViewController* host, const QString& address)
{
    platform::NavigationController* navigation = host ? host->navigationController() : nullptr;
    if (!navigation)
        return;
    // The class is looked up by name, so this code needs no header of it. When it isn't
    // registered, the tap is logged and the current page stays.
    if (!platform::ClassRegistry::shared().contains(VotePageClassName)) {
        qCInfo(lcWeb).noquote() << "no vote page to open" << address;
        return;
    }
    platform::ViewController* vote = platform::ClassRegistry::shared().create(VotePageClassName);
    // Both values are passed by property name. QObject accepts an undeclared name as a dynamic
    // property, so a misspelt one would cause no error here.
    vote->setProperty("webPageURLString", address);
    vote->setProperty("target", QVariant::fromValue<QObject*>(host));
    navigation->pushViewController(vote, true);
}

// ------------------------------------------------------------------------------------ the page

QRect ZRNewsDetailWebViewController::webFrame() const
{
    // A null frame, with no width and no height, means that none was set; the default then leaves
    // 44 points for the bar.
    if (!m_webFrame.isNull())
        return m_webFrame;
    return contentFrameBelowBars().adjusted(0, 0, 0, -44);
}

AbilityOpenManager* ZRNewsDetailWebViewController::abilityOpenManager()
{
    // Made on first use, because it needs the web view. Before initUI() the result is null, which
    // callers have to expect.
    if (!m_abilityOpenManager && m_webView)
        m_abilityOpenManager = new AbilityOpenManager(m_webView, this, this);
    return m_abilityOpenManager;
}

void ZRNewsDetailWebViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setHidesBottomBarWhenPushed(true);
    initUI();
    initBottomWebView();
    // The views come first: loadAddress() uses m_webView without a check. The address is kept, and
    // addressForNewsInfo() falls back on it for an item that yields none.
    m_webPageURLString = addressForNewsInfo();
    loadAddress(m_webPageURLString);
}

void ZRNewsDetailWebViewController::initUI()
{
    platform::ViewColors::setBackgroundColor(view(), QColor(238, 238, 238));
    m_webView = new platform::WebView(view());
    m_webView->setGeometry(webFrame());
    m_webView->setAttribute(Qt::WA_TranslucentBackground);
    // Set before the first load, so that this request too passes
    // webViewShouldStartLoadWithRequest().
    m_webView->setDelegate(this);
    m_webView->show();
}

void ZRNewsDetailWebViewController::initBottomWebView()
{
    const platform::Screen& screen = platform::Screen::mainScreen();
    m_bottomWebView = new QWidget(view());
    m_bottomWebView->setGeometry(0, screen.height() - 44, screen.width(), 44);
    // Whole points only: a width of 320 gives 106, with buttons at 0, 106 and 212 and 2 points
    // left over at the right.
    const int width = screen.width() / 3;
    const auto button = [&](int index, const char* image, void (ZRNewsDetailWebViewController::*action)()) {
        auto* made = new platform::Button(m_bottomWebView);
        made->setGeometry(index * width, 0, width, 44);
        made->setImage(GWImageService::imageNamed(QLatin1String(image)));
        connect(made, &platform::Button::clicked, this, action);
        made->show();
        return made;
    };
    m_commentButton = button(0, "News_CommentButton", &ZRNewsDetailWebViewController::commentBtnAction);
    m_collectNewsButton = button(1, "News_CollectButton", &ZRNewsDetailWebViewController::collectNewsBtnAction);
    m_collectNewsButton->setImage(GWImageService::imageNamed(QStringLiteral("News_CollectSelectedButton")),
                                  platform::ControlState::Selected);
    m_shareButton = button(2, "News_ShareButton", &ZRNewsDetailWebViewController::shareBtnAction);
    // The button starts from the list, not from the item's isCollect. From here on its selected
    // state decides what a tap does.
    m_collectNewsButton->setSelected(isInCollectedNews());
    m_bottomWebView->show();
}

bool ZRNewsDetailWebViewController::isInCollectedNews() const
{
    if (!m_newsInfo)
        return false;
    // Compared as text, so an id held as the number 15 equals one held as "15". The whole list is
    // searched until one matches.
    const QString id = m_newsInfo->id.toString();
    const QList<ZRNewsInfo>& collected = ZRAppData::shareInstance().userCollectNewsList;
    return std::any_of(collected.begin(), collected.end(),
                       [&](const ZRNewsInfo& item) { return item.id.toString() == id; });
}

std::optional<QString> ZRNewsDetailWebViewController::newsAddressOf(const ZRNewsInfo& item)
{
    // These two types build their address from the id on the configured server, and their wap_url
    // isn't looked at. An id of 42 ends the address in "id=42".
    if (item.type == QLatin1String("news") || item.type == QLatin1String("adv")) {
        const ZRAppConfig& config = ZRAppConfig::shareInstance();
        return QStringLiteral("http://%1:%2/civra-api-client-web/v7/infoConfCall/toInfoConfDetailWap?id=%3")
            .arg(config.serverURL())
            .arg(config.serverPort())
            .arg(item.id.toString());
    }
    if (item.type == QLatin1String("wap"))
        return item.wap_url;
    // Any other type has no address of its own, which differs from a "wap" item whose address is
    // empty.
    return std::nullopt;
}

QString ZRNewsDetailWebViewController::addressForNewsInfo() const
{
    // Tests whether there is an address, not whether it has text: an empty wap_url is returned as
    // it is, without the fallback. The fallback is the address stored earlier, then the blank
    // page.
    if (const auto address = m_newsInfo ? newsAddressOf(*m_newsInfo) : std::nullopt)
        return *address;
    return m_webPageURLString.isEmpty() ? VRTWebViewController::blankPageURLString() : m_webPageURLString;
}

void ZRNewsDetailWebViewController::loadAddress(const QString& address)
{
    // Only http and https addresses load; anything else shows the page "no_found".
    const QUrl url = platform::WebAddress::loadableURL(address);
    if (url.isEmpty())
        noFoundHtml();
    else
        m_webView->loadRequest(url);
}

void ZRNewsDetailWebViewController::noFoundHtml()
{
    if (m_webView)
        VRTWebViewController::loadNoFoundHtml(m_webView);
}

// ----------------------------------------------------------------------------------- loading

std::optional<bool> ZRNewsDetailWebViewController::webViewShouldStartLoadWithRequest(platform::WebView*,
                                                                                     const QUrl& request,
                                                                                     platform::WebView::NavigationType)
{
    // The bridge gets each request first, and one that it handles is not loaded.
    if (AbilityOpenManager* bridge = abilityOpenManager(); bridge && bridge->handleURLRequest(request))
        return false;
    const QString address = request.toString(QUrl::FullyEncoded);
    if (!address.startsWith(NewsLinkScheme))
        return true;
    // Expects the scheme, one colon and a path. The path goes straight behind the port, so "/a/b"
    // needs its leading slash. A second colon makes three parts, and then no page opens.
    const QStringList parts = address.split(QLatin1Char(':'));
    if (parts.size() == 2) {
        const ZRAppConfig& config = ZRAppConfig::shareInstance();
        auto item = std::make_shared<ZRNewsInfo>();
        item->newsInfoDetail->title = QStringLiteral("新闻资讯");
        // This type makes newsAddressOf() return the address built below unchanged.
        item->type = QStringLiteral("wap");
        item->wap_url = QStringLiteral("http://%1:%2%3").arg(config.serverURL()).arg(config.serverPort()).arg(parts[1]);
        // Opens on top of this page. The marker test in openNewsInfo() applies here too, so such a
        // link can lead to the vote page.
        openNewsInfo(this, item);
    }
    // Refused even when no page was opened, so the current page stays in the web view.
    return false;
}

void ZRNewsDetailWebViewController::webViewDidStartLoad(platform::WebView* webView)
{
    m_webViewLoadingViewManager->showLoadingViewInView(webView);
}

void ZRNewsDetailWebViewController::webViewDidFinishLoad(platform::WebView*)
{
    m_webViewLoadingViewManager->removeLoadingView();
}

void ZRNewsDetailWebViewController::webViewDidFailLoadWithError(platform::WebView*, const platform::Error&)
{
    // A failed load only takes the loading view away; the "no_found" page is kept for addresses
    // that can't be loaded at all.
    m_webViewLoadingViewManager->removeLoadingView();
}

// ----------------------------------------------------------------------------------- the bar

void ZRNewsDetailWebViewController::commentBtnAction()
{
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_newsDetail_commentNewsClick"));
    // The tap is passed on to a script function that the loaded page has to define; no native view
    // opens here.
    if (m_webView)
        m_webView->evaluateJavaScript(QStringLiteral("callFuncFromClient('2');"));
}

void ZRNewsDetailWebViewController::collectNewsBtnAction()
{
    ZRAppData& data = ZRAppData::shareInstance();
    if (!data.isLogin) {
        // Nothing is collected by this tap; a login brings the user back here.
        QNUserTool::login(this);
        return;
    }
    if (!m_newsInfo)
        return;
    // The button's state picks the branch, not the list.
    if (m_collectNewsButton->isSelected()) {
        m_collectNewsButton->setSelected(false);
        m_newsInfo->isCollect = false;
        // The entry may have left the list by another way, such as a swipe in the collection. The
        // button then just turns off, without a tip.
        if (isInCollectedNews()) {
            // Takes out every equal entry, not only the first.
            data.userCollectNewsList.removeAll(*m_newsInfo);
            showTipWithContent(QStringLiteral("取消收藏成功"));
        }
        return;
    }
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_newsDetail_collectNewsClick"));
    m_collectNewsButton->setSelected(true);
    // Set before the append, because the list stores a copy and that copy should carry the mark.
    // New entries go to the end, which keeps the order of collection.
    m_newsInfo->isCollect = true;
    data.userCollectNewsList.append(*m_newsInfo);
    showTipWithContent(QStringLiteral("添加收藏成功"));
}

qint64 ZRNewsDetailWebViewController::findNumFromStr(const QString& text)
{
    // Joins all ASCII digits wherever they stand: "a12b3" gives 123. No digits, or a number too
    // large for 64 bits, gives 0.
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits.toLongLong();
}

qint64 ZRNewsDetailWebViewController::shareNewsID(const QString& link)
{
    // The "id" parameter where the link has one, else the first "id=" at all.
    static const QRegularExpression parameter(QStringLiteral("[?&]id="));
    // In "?cid=7&id=42&x=1" the pattern passes over "cid=" and finds "&id=", so the value starts
    // at 42. The plain search needs a link that contains "id=", which shareLinkForNewsInfo() has
    // checked.
    const QRegularExpressionMatch match = parameter.match(link);
    const qsizetype start = match.hasMatch() ? match.capturedEnd() : link.indexOf(QLatin1String("id=")) + 3;
    QString value = link.mid(start);
    // Cuts at the next parameter or fragment, or else findNumFromStr() would join their digits to
    // the id: "42&x=1" would become 421.
    const qsizetype end = value.indexOf(QRegularExpression(QStringLiteral("[&#]")));
    if (end >= 0)
        value.truncate(end);
    return findNumFromStr(value);
}

QString ZRNewsDetailWebViewController::shareLinkForNewsInfo(const ZRNewsInfo& item)
{
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    const QString link = item.wap_url;
    // A "wap" item, or any item when no share host is configured, shares its own link, even an
    // empty one.
    if (item.type == QLatin1String("wap") || config.newsShareHost().isEmpty())
        return link;
    // Without a link of its own an item shares the public address of its id.
    qint64 id = 0;
    // The id comes from the link if it has one, and from the item only when there is no link. A
    // link without "id=" is shared as it stands.
    if (link.contains(QLatin1String("id=")))
        id = shareNewsID(link);
    else if (link.isEmpty() && !item.id.isNull())
        id = item.id.toLongLong();
    else
        return link;
    // The last two values go in with one arg() call, so a "%5" inside the client type would not be
    // taken for a place to fill.
    return QStringLiteral(
               "http://%1:%2/civra-api-client-web/v7/infoConfCall/toInfoConfDetail?id=%3&clientType=%4&app=%5"
               "&from=singlemessage&isappinstalled=1#")
        .arg(config.newsShareHost())
        .arg(config.newsSharePort())
        .arg(id)
        .arg(config.clientType(), config.newsShareApp());
}

void ZRNewsDetailWebViewController::shareBtnAction()
{
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_newsDetail_shareNewsClick"));
    // An empty item stands in when the page has none, so the lines below need no null test for it.
    const ZRNewsInfo item = m_newsInfo ? *m_newsInfo : ZRNewsInfo();
    const QString title = item.newsInfoDetail ? item.newsInfoDetail->title : QString();
    const QString picture = item.newsInfoDetail ? item.newsInfoDetail->imageURLAtIndex(0) : QString();
    const QString longText = QStringLiteral("@无线栖川 新闻资讯不间断更新，助您随时随地了解天下事 %1").arg(title);
    const QImage icon = GWImageService::imageNamed(QStringLiteral("playericon"));
    const QString link = shareLinkForNewsInfo(item);

    UMSocialProvider& provider = UMSocialProvider::shareInstance();
    provider.setShareImage(icon);
    QString text;
    // A "wap" item shares the icon itself and a text with the page's title, not the item's. Other
    // types pass the address of their first picture and the long text.
    if (item.type == QLatin1String("wap")) {
        text = QStringLiteral("@无线栖川 %1").arg(this->title());
        provider.configureAllSnsValue(title, text, QVariant(icon), link, false);
    } else {
        text = longText;
        provider.configureAllSnsValue(title, longText, QVariant(picture), link, true);
    }
    // The provider is shared by the whole app and keeps what it was last given, so text, image and
    // host page are all set before shareSnsInfo() runs.
    provider.setShareText(text);
    provider.setViewController(this);
    provider.shareSnsInfo(0);
}
