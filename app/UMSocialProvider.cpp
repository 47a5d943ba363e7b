/*
 * Sets up analytics, sharing and social login from the application's configuration, then prepares
 * and opens the share sheet. configureUMSocial() must run first, as it sets the targets that
 * configureAllSnsValue() later fills with pictures. For one share, spcodeText has to be set before
 * configureAllSnsValue(), which copies it, while shareSnsInfo() takes the share text and picture
 * from their own setters.
 */
#include "app/UMSocialProvider.h"

#include "app/AppLogging.h"
#include "base/ZRAppConfig.h"
#include "platform/AnalyticsService.h"
#include "platform/ShareService.h"
#include "platform/SocialLoginService.h"

using platform::ShareContent;
using platform::ShareService;
using platform::ShareTarget;

UMSocialProvider& UMSocialProvider::shareInstance()
{
    // Made on first use and never deleted, so references to it stay valid until the process ends.
    static UMSocialProvider* provider = new UMSocialProvider;
    return *provider;
}

void UMSocialProvider::configureUMSocial()
{
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    platform::AnalyticsService::shared().startWithAppKey(config.socialKey(), 1, QString());

    ShareService& kit = ShareService::shared();
    kit.setAppKey(config.socialKey());
    kit.setMessengerAppId(config.messengerAppId(), config.messengerAppSecret(), config.messengerAppURL());
    kit.setSecondMessengerAppKey(config.secondMessengerAppKey(), config.secondMessengerAppURL());
    kit.setQQAppId(config.QQAppId(), config.QQAppKey(), config.QQAppURL());
    kit.setQQSupportWebView(true);
    kit.setShareTargets({ShareTarget::QQFriends, ShareTarget::Qzone, ShareTarget::MessengerChat,
                         ShareTarget::MessengerTimeline, ShareTarget::SecondMessengerChat,
                         ShareTarget::SecondMessengerCircle, ShareTarget::Microblog});
    // Social-network login is the same kit's: its sign-in answers at the configured address.
    platform::SocialLoginService::shared().setSignInAddress(QUrl(config.socialLoginURL()));
    kit.setPostAddress(QUrl(config.socialPostURL()));
}

QString UMSocialProvider::addressWithClientType(const QString& url, const QString& clientType)
{
    if (url.contains(QLatin1String("clientType")))
        return url;
    // An address with a query gets "&", one without gets "?": "page" becomes "page?clientType=x"
    // and "page?id=3" becomes "page?id=3&clientType=x".
    return url + (url.contains(QLatin1Char('?')) ? QStringLiteral("&clientType=") : QStringLiteral("?clientType="))
        + clientType;
}

QString UMSocialProvider::microblogText(const QString& text, const QString& url)
{
    QString result = text.contains(QLatin1String("http://")) ? text : text + url;
    // Appending leaves the beginning unchanged, so this test sees the opening of the given text
    // either way.
    if (result.startsWith(QStringLiteral("注册时填写我的邀请码")))
        result = QStringLiteral("%1 快来下载无线栖川吧%2").arg(result, url);
    return result;
}

void UMSocialProvider::configureAllSnsValue(const QString& title, const QString& shareText, const QVariant& shareImage,
                                            const QString& url, bool isWebImg)
{
    const QString address = addressWithClientType(url, ZRAppConfig::shareInstance().clientType());
    ShareService& kit = ShareService::shared();
    kit.setTitle(title);

    // content() hands back a reference, so these assignments change the kit's own entry.
    auto fill = [&](ShareTarget target, const QString& targetTitle, int type) {
        ShareContent& c = kit.content(target);
        c.title = targetTitle;
        c.text = shareText;
        c.messageType = type;
        c.url = address;
    };
    fill(ShareTarget::MessengerChat, title, ShareContent::WebPage);
    // A set spcodeText replaces the title for this target alone.
    fill(ShareTarget::MessengerTimeline, m_spcodeText.isEmpty() ? title : m_spcodeText, ShareContent::WebPage);
    fill(ShareTarget::SecondMessengerChat, QString(), ShareContent::WebPage);
    fill(ShareTarget::SecondMessengerCircle, QString(), ShareContent::WebPage);
    fill(ShareTarget::QQFriends, title, ShareContent::Default);
    fill(ShareTarget::Qzone, title, ShareContent::Default);
    kit.setTitle(title);

    ShareContent& microblog = kit.content(ShareTarget::Microblog);
    microblog.text = microblogText(shareText, address);
    microblog.url = address;

    for (ShareTarget target : kit.shareTargets()) {
        ShareContent& c = kit.content(target);
        // Just one of the two picture fields is filled and the other emptied, so a picture from an
        // earlier share does not remain.
        if (isWebImg) {
            c.imageUrl = shareImage.toString();
            c.image = QImage();
        } else {
            c.image = shareImage.value<QImage>();
            c.imageUrl.clear();
        }
    }
}

void UMSocialProvider::shareSnsInfo(int unused)
{
    Q_UNUSED(unused);
    qCInfo(lcApp).noquote() << m_shareText;
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_trafficShare_shareClick"));
    // The page is held weakly; once it is gone the sheet gets no parent.
    QWidget* parent = m_viewController ? m_viewController->view() : nullptr;
    ShareService::shared().presentShareSheet(parent, ZRAppConfig::shareInstance().socialKey(), m_shareText,
                                             m_shareImage, {}, this);
    // Cleared once the sheet has been asked for, so the next configureAllSnsValue() uses its title
    // again unless the text is set anew.
    m_spcodeText.clear();
}

void UMSocialProvider::didFinishShare(const QVariantMap& response)
{
    qCInfo(lcApp) << "data:" << response;
}
