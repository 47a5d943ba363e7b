#include "app/AppDelegate.h"
#include "base/ZRAppConfig.h"
#include "platform/AnalyticsService.h"
#include "platform/Application.h"
#include "platform/NavigationService.h"
#include "platform/NotificationCenter.h"
#include "platform/PushService.h"
#include "platform/RemoteCommandCenter.h"
#include "platform/ShareService.h"
#include "platform/UserDefaults.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QWebEngineProfile>

using platform::RemoteControlEvent;

namespace {

// Records the token registrations that launch asks for.
struct LaunchingDelegate : AppDelegate {
    int tokens = 0;
    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token) override
    {
        tokens += token.size() == 32 ? 1 : 0;
    }
};

} // namespace

TEST(AppDelegate, LaunchStartsEveryServiceAndRegistersTheAgent)
{
    qputenv("CITYMEDIA_SYSTEM_VERSION", "9.0");
    LaunchingDelegate delegate;
    platform::Application& app = platform::Application::shared();
    app.setDelegate(&delegate);
    app.setApplicationIconBadgeNumber(5);
    ASSERT_TRUE(app.launch({}));

    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    platform::PushService& push = platform::PushService::shared();
    EXPECT_TRUE(push.isStarted());
    EXPECT_EQ(push.accessId(), config.pushAccessId());
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    EXPECT_TRUE(platform::AnalyticsService::shared().isStarted());
    EXPECT_EQ(platform::ShareService::shared().shareTargets().size(), 7);
    EXPECT_EQ(platform::ShareService::shared().appKey(), config.socialKey());

    const QString agent = platform::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("UserAgent"));
    EXPECT_TRUE(agent.endsWith(QStringLiteral(" vplm/civra"))) << agent.toStdString();
    EXPECT_TRUE(agent.startsWith(QStringLiteral("Mozilla/5.0 ("))) << agent.toStdString();
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().hasStoredValue(QStringLiteral("UserAgent")));

    ASSERT_NE(delegate.mapManager(), nullptr);
    EXPECT_TRUE(delegate.mapManager()->isStarted());
    EXPECT_TRUE(testsupport::waitUntil([] { return platform::NavigationService::shared().isStarted(); }));

    // From system 8 on, the re-registration asks with the invitation category.
    EXPECT_TRUE(testsupport::waitUntil([&] { return delegate.tokens > 0; }));
    const platform::UserNotificationSettings settings = app.currentUserNotificationSettings();
    EXPECT_EQ(settings.types, 7);
    ASSERT_EQ(settings.categories.size(), 1);
    EXPECT_EQ(settings.categories.at(0).identifier, QStringLiteral("INVITE_CATEGORY"));
    ASSERT_EQ(settings.categories.at(0).defaultActions.size(), 1);
    EXPECT_EQ(settings.categories.at(0).defaultActions.at(0).identifier, QStringLiteral("ACCEPT_IDENTIFIER"));
    EXPECT_EQ(settings.categories.at(0).minimalActions.size(), 1);

    // Before system 8 it registers the three kinds without a category.
    platform::Application::shared().registerUserNotificationSettings({});
    qputenv("CITYMEDIA_SYSTEM_VERSION", "7.1");
    delegate.registerPush();
    EXPECT_EQ(app.enabledRemoteNotificationTypes(), 7);
    EXPECT_TRUE(app.currentUserNotificationSettings().categories.isEmpty());
    qunsetenv("CITYMEDIA_SYSTEM_VERSION");

    // Becoming active resets the badge.
    app.setApplicationIconBadgeNumber(3);
    delegate.didBecomeActive();
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    testsupport::processEvents();
    app.setDelegate(nullptr);
}

TEST(AppDelegate, RemoteControlEventsArePassedOnAtTheRemoteCommandCentre)
{
    AppDelegate delegate;
    platform::Application& app = platform::Application::shared();
    app.setDelegate(&delegate);
    QList<int> forwarded;
    QObject ctx;
    QObject::connect(&platform::RemoteCommandCenter::shared(), &platform::RemoteCommandCenter::remoteControlEventForwarded,
                     &ctx, [&](const RemoteControlEvent& event) { forwarded.append(event.subtype); });

    app.sendRemoteControlEvent({RemoteControlEvent::RemoteControl, RemoteControlEvent::NextTrack});
    app.sendRemoteControlEvent({RemoteControlEvent::Touches, RemoteControlEvent::Play});
    app.sendRemoteControlEvent({RemoteControlEvent::Motion, RemoteControlEvent::Pause});
    app.sendRemoteControlEvent({RemoteControlEvent::RemoteControl, RemoteControlEvent::Stop});
    EXPECT_EQ(forwarded, (QList<int>{RemoteControlEvent::NextTrack, RemoteControlEvent::Stop}));
    app.setDelegate(nullptr);
}

TEST(AppDelegate, BuiltAgentIsTheWebEnginesOwn)
{
    // The agent is built without starting the engine; it must equal what the engine sends.
    EXPECT_EQ(AppDelegate::engineUserAgent(), QWebEngineProfile::defaultProfile()->httpUserAgent());
}
