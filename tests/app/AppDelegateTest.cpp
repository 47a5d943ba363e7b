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
#include "platform/WebView.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QWebEngineProfile>

using platform::RemoteControlEvent;

namespace {

// What the launch has done so far, one flag per step.
struct LaunchSteps {
    bool pushStarted = false; // 1
    bool reregistered = false; // 2: the re-registration ran, with the invitation category
    bool badgeCleared = false; // 3
    bool launchHandled = false; // 4: the push service saw the launching message
    bool socialConfigured = false; // 5: analytics started, share targets set
    bool agentRegistered = false; // 6
    bool mapStarted = false; // 7
    int count() const
    {
        return int(pushStarted) + reregistered + badgeCleared + launchHandled + socialConfigured + agentRegistered
            + mapStarted;
    }
    // The first `done` steps are done, and none after them.
    bool firstDone(int done) const
    {
        const bool flags[] = {pushStarted,      reregistered,    badgeCleared, launchHandled,
                              socialConfigured, agentRegistered, mapStarted};
        for (int i = 0; i < 7; ++i) {
            if (flags[i] != (i < done))
                return false;
        }
        return true;
    }
};

// Records the token registrations that launch asks for, and what was done when each of its
// own steps began.
struct LaunchingDelegate : AppDelegate {
    int tokens = 0;
    int receivedBefore = 0;
    QList<LaunchSteps> seen;
    void didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token) override
    {
        tokens += token.size() == 32 ? 1 : 0;
    }
    LaunchSteps now() const
    {
        platform::Application& app = platform::Application::shared();
        LaunchSteps steps;
        steps.pushStarted = platform::PushService::shared().isStarted();
        steps.reregistered = !app.currentUserNotificationSettings().categories.isEmpty();
        steps.badgeCleared = app.applicationIconBadgeNumber() == 0;
        steps.launchHandled = platform::PushService::shared().receivedNotificationCount() > receivedBefore;
        steps.socialConfigured = platform::AnalyticsService::shared().isStarted()
            && !platform::ShareService::shared().shareTargets().isEmpty();
        steps.agentRegistered =
            !platform::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("UserAgent")).isEmpty();
        steps.mapStarted = mapManager() != nullptr;
        return steps;
    }
    void configureUserAgent() override
    {
        seen << now();
        AppDelegate::configureUserAgent();
    }
    void configureMapServices() override
    {
        seen << now();
        AppDelegate::configureMapServices();
    }
};

} // namespace

TEST(AppDelegate, LaunchStartsEveryServiceInOrderAndRegistersTheAgent)
{
    qputenv("CITYMEDIA_SYSTEM_VERSION", "10.3.1"); // from 8 on, by its leading number
    platform::Application& app = platform::Application::shared();
    // Nothing of the launch done yet, whatever ran before in this process.
    platform::PushService::shared().stop();
    platform::AnalyticsService::shared().stop();
    platform::ShareService::shared().setShareTargets({});
    platform::UserDefaults::standardUserDefaults().registerDefaults({{QStringLiteral("UserAgent"), QVariant()}});
    app.registerUserNotificationSettings({});
    app.setApplicationIconBadgeNumber(5);

    LaunchingDelegate delegate;
    delegate.receivedBefore = platform::PushService::shared().receivedNotificationCount();
    ASSERT_TRUE(delegate.now().firstDone(0));
    QObject context;
    QObject::connect(&app, &platform::Application::badgeNumberChanged, &context, [&](int number) {
        if (number == 0)
            delegate.seen << delegate.now();
    });
    app.setDelegate(&delegate);
    const QVariantMap launchMessage{
        {QStringLiteral("aps"), QVariantMap{{QStringLiteral("alert"), QStringLiteral("hi")}}}};
    ASSERT_TRUE(app.launch({{platform::PushService::LaunchOptionsRemoteNotificationKey, launchMessage}}));
    delegate.seen << delegate.now();

    // Seen when the badge was cleared, when the agent and the map were configured, and after.
    ASSERT_EQ(delegate.seen.size(), 4);
    EXPECT_TRUE(delegate.seen[0].firstDone(3)) << delegate.seen[0].count();
    EXPECT_TRUE(delegate.seen[1].firstDone(5)) << delegate.seen[1].count();
    EXPECT_TRUE(delegate.seen[2].firstDone(6)) << delegate.seen[2].count();
    EXPECT_TRUE(delegate.seen[3].firstDone(7)) << delegate.seen[3].count();

    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    platform::PushService& push = platform::PushService::shared();
    EXPECT_EQ(push.accessId(), config.pushAccessId());
    EXPECT_EQ(platform::ShareService::shared().shareTargets().size(), 7);
    EXPECT_EQ(platform::ShareService::shared().appKey(), config.socialKey());

    const QString agent = platform::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("UserAgent"));
    EXPECT_TRUE(agent.endsWith(QStringLiteral(" vplm/civra"))) << agent.toStdString();
    EXPECT_TRUE(agent.startsWith(QStringLiteral("Mozilla/5.0 ("))) << agent.toStdString();
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().hasStoredValue(QStringLiteral("UserAgent")));

    ASSERT_NE(delegate.mapManager(), nullptr);
    EXPECT_TRUE(delegate.mapManager()->isStarted());
    EXPECT_TRUE(testsupport::waitUntil([] { return platform::NavigationService::shared().isStarted(); }));

    // From system 8 on (10.3.1 included), the re-registration asks with the invitation category.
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
    QObject::connect(&platform::RemoteCommandCenter::shared(),
                     &platform::RemoteCommandCenter::remoteControlEventForwarded, &ctx,
                     [&](const RemoteControlEvent& event) { forwarded.append(event.subtype); });

    app.sendRemoteControlEvent({RemoteControlEvent::RemoteControl, RemoteControlEvent::NextTrack});
    app.sendRemoteControlEvent({RemoteControlEvent::Touches, RemoteControlEvent::Play});
    app.sendRemoteControlEvent({RemoteControlEvent::Motion, RemoteControlEvent::Pause});
    app.sendRemoteControlEvent({RemoteControlEvent::RemoteControl, RemoteControlEvent::Stop});
    EXPECT_EQ(forwarded, (QList<int>{RemoteControlEvent::NextTrack, RemoteControlEvent::Stop}));
    app.setDelegate(nullptr);
}

TEST(AppDelegate, BuiltAgentIsTheWebEnginesOwn)
{
    // The agent is built without loading the engine; it must equal what the engine sends. The
    // engine's module is loaded first, as a web view would, so that it knows the link schemes.
    ASSERT_NE(platform::WebView::engineModule(), nullptr);
    EXPECT_EQ(AppDelegate::engineUserAgent(), QWebEngineProfile::defaultProfile()->httpUserAgent());
}
