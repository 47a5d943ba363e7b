/*
 * Checks how share content is built and handed to the shared share service: the address and
 * microblog text helpers first, then a full pass through the provider. That pass has an order:
 * targets are configured, content is filled for each one, the sheet is opened and cancelled, and
 * content is filled again. The second fill shows that neither the invitation title nor the image
 * link of the first survives.
 */
#include "app/UMSocialProvider.h"
#include "base/ZRAppConfig.h"
#include "platform/AnalyticsService.h"
#include "platform/ShareService.h"
#include "platform/ShareSheet.h"
#include "platform/SocialLoginService.h"
#include "platform/ViewController.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>

using platform::ShareService;
using platform::ShareTarget;

TEST(UMSocialProvider, AddressGetsTheClientTypeOnce)
{
    // An address with a query gets "&", one without gets "?", and one that already names a client
    // type keeps its own value: 9 stays although 2 was passed.
    const std::pair<const char*, const char*> cases[] = {
        {"http://h/a?b=1", "http://h/a?b=1&clientType=2"},
        {"http://h/a", "http://h/a?clientType=2"},
        {"http://h/a?clientType=9", "http://h/a?clientType=9"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(UMSocialProvider::addressWithClientType(QLatin1String(in), QStringLiteral("2")), QLatin1String(out));
}

// Plain text is joined to the address with no space, and text that already contains a link is left
// alone. The invitation text gets the address, a fixed download phrase and the address again.
TEST(UMSocialProvider, MicroblogTextJoinsTextAndAddress)
{
    const QString u = QStringLiteral("http://h/x");
    EXPECT_EQ(UMSocialProvider::microblogText(QStringLiteral("hello"), u), QStringLiteral("hellohttp://h/x"));
    EXPECT_EQ(UMSocialProvider::microblogText(QStringLiteral("see http://y"), u), QStringLiteral("see http://y"));
    EXPECT_EQ(UMSocialProvider::microblogText(QStringLiteral("注册时填写我的邀请码123"), u),
              QStringLiteral("注册时填写我的邀请码123http://h/x 快来下载无线栖川吧http://h/x"));
}

TEST(UMSocialProvider, FillsEveryTargetAndTitlesTheTimelineWithTheInvitationOnce)
{
    UMSocialProvider& provider = UMSocialProvider::shareInstance();
    // The targets and the sign-in address compared below are read after this call.
    provider.configureUMSocial();
    ShareService& kit = ShareService::shared();
    EXPECT_EQ(kit.shareTargets(),
              (QList<ShareTarget>{ShareTarget::QQFriends, ShareTarget::Qzone, ShareTarget::MessengerChat,
                                  ShareTarget::MessengerTimeline, ShareTarget::SecondMessengerChat,
                                  ShareTarget::SecondMessengerCircle, ShareTarget::Microblog}));
    EXPECT_EQ(platform::SocialLoginService::shared().signInAddress(),
              QUrl(ZRAppConfig::shareInstance().socialLoginURL()));
    const QString clientType = ZRAppConfig::shareInstance().clientType();

    // Only the timeline takes this text as its title; chat keeps the "T" passed in the call below.
    provider.setSpcodeText(QStringLiteral("邀请你"));
    provider.configureAllSnsValue(QStringLiteral("T"), QStringLiteral("X"),
                                  QVariant(QStringLiteral("http://img/p.png")), QStringLiteral("http://h/a"), true);
    // The input has no query, so the client type is appended with "?".
    const QString address = QStringLiteral("http://h/a?clientType=") + clientType;
    EXPECT_EQ(kit.content(ShareTarget::MessengerTimeline).title, QStringLiteral("邀请你"));
    EXPECT_EQ(kit.content(ShareTarget::MessengerChat).title, QStringLiteral("T"));
    // Content differs by target: chat is sent as a web page, QQ friends keep the default type, and
    // the second messenger's chat has no title even though one was given.
    EXPECT_EQ(kit.content(ShareTarget::MessengerChat).messageType, platform::ShareContent::WebPage);
    EXPECT_EQ(kit.content(ShareTarget::QQFriends).messageType, platform::ShareContent::Default);
    EXPECT_TRUE(kit.content(ShareTarget::SecondMessengerChat).title.isEmpty());
    EXPECT_EQ(kit.content(ShareTarget::Qzone).url, address);
    EXPECT_EQ(kit.content(ShareTarget::Microblog).text, QStringLiteral("X") + address);
    // The picture link, unlike the title, is the same for all targets.
    for (ShareTarget t : kit.shareTargets())
        EXPECT_EQ(kit.content(t).imageUrl, QStringLiteral("http://img/p.png"));
    EXPECT_EQ(kit.title(), QStringLiteral("T"));

    // Opening the sheet counts the share and forgets the invitation title.
    platform::ViewController page;
    page.view()->resize(375, 667);
    provider.setViewController(&page);
    provider.setShareText(QStringLiteral("X"));
    provider.shareSnsInfo(0);
    // The sheet is found as a descendant of the page's view, so the view controller must be set
    // before sharing.
    auto* sheet = page.view()->findChild<platform::ShareSheet*>();
    ASSERT_NE(sheet, nullptr);
    // One entry for each of the seven targets configured above.
    EXPECT_EQ(sheet->targets().size(), 7);
    sheet->cancelButton()->click();
    // The invitation title is used up even though the sheet was cancelled and no target was
    // chosen.
    EXPECT_TRUE(provider.spcodeText().isEmpty());
    QFile log(platform::AnalyticsService::logFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("\"E_C_trafficShare_shareClick\""));

    // The next share has the plain title and a picture instead of an address.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The variant now holds a picture where the first call passed a string.
    provider.configureAllSnsValue(QStringLiteral("T2"), QStringLiteral("X"), QVariant(picture),
                                  QStringLiteral("http://h/a"), false);
    // With the invitation text gone, the timeline falls back to the ordinary title.
    EXPECT_EQ(kit.content(ShareTarget::MessengerTimeline).title, QStringLiteral("T2"));
    for (ShareTarget t : kit.shareTargets()) {
        // The link from the first call must be emptied, not merely joined by the picture.
        EXPECT_TRUE(kit.content(t).imageUrl.isEmpty());
        EXPECT_EQ(kit.content(t).image, picture);
    }
    // The page is a local object and the provider is shared, so the pointer is cleared before the
    // page is destroyed.
    provider.setViewController(nullptr);
}
