/*
 * Checks how notices travel from the notifier over D-Bus to a notification service and how each
 * one's end comes back as an outcome. The fixture gives each test a private bus and points the
 * shared notifier at it; a fake service on that bus records the notices and plays the user's click
 * or dismissal. The last test goes one layer up, where a push to an application with a hidden
 * window becomes a notice and reaches the delegate only when that notice ends. Answers arrive
 * through the event loop, so the tests wait for a condition before they look at results.
 */
#include "platform/DesktopNotifier.h"
#include "platform/Application.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/support/FakeNotificationService.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QDBusConnection>

using namespace platform;
using Outcome = DesktopNotifier::Outcome;

namespace {

// A private session bus with a fake notification service, and the notifier pointed at it.
class DesktopNotifierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip here leaves out the test body, but TearDown still runs, so TearDown must not rely
        // on the bus having been made.
        if (!testsupport::PrivateBus::isInstalled())
            GTEST_SKIP() << "dbus-daemon is not installed";
        bus = std::make_unique<testsupport::PrivateBus>();
        ASSERT_FALSE(bus->address.isEmpty());
        DesktopNotifier::shared().setConnection(
            QDBusConnection::connectToBus(bus->address, QStringLiteral("notifier-test")));
    }
    void TearDown() override
    {
        // The notifier lets go of the private connection before that connection is closed by name.
        DesktopNotifier::shared().setConnection(QDBusConnection::sessionBus());
        QDBusConnection::disconnectFromBus(QStringLiteral("notifier-test"));
    }

    std::unique_ptr<testsupport::PrivateBus> bus;
};

// Notes the application's state at the moment of delivery, which may differ from the state a test
// sees after its wait.
struct StateRecordingDelegate : ApplicationDelegate {
    QList<std::pair<QString, Application::State>> received;
    void didReceiveRemoteNotification(const PushPayload& payload) override
    {
        received.append({payload.alertText(), Application::shared().applicationState()});
    }
};

} // namespace

TEST(DesktopNotifier, WithoutABusEveryNoticeIsUnavailableAtOnce)
{
    QList<Outcome> outcomes;
    DesktopNotifier::shared().notify(QStringLiteral("citymedia"), QStringLiteral("X"), QStringLiteral("查看"),
                                     [&](Outcome o) { outcomes.append(o); });
    // No event loop runs between the call and this check, so the handler has to be called within
    // notify itself.
    EXPECT_EQ(outcomes, QList<Outcome>{Outcome::Unavailable});
}

TEST_F(DesktopNotifierTest, EachNoticeEndsOnceByClickCloseOrMissingService)
{
    QList<std::pair<int, Outcome>> outcomes;
    const auto notice = [&](int n) {
        DesktopNotifier::shared().notify(QStringLiteral("citymedia"), QStringLiteral("body %1").arg(n),
                                         QStringLiteral("查看"), [&outcomes, n](Outcome o) {
                                             // The number is captured by value because the handler
                                             // runs after notice() has returned.
                                             outcomes.append({n, o});
                                         });
    };

    // No service on the bus yet.
    notice(0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return outcomes.size() == 1; }));
    EXPECT_EQ(outcomes[0], std::make_pair(0, Outcome::Unavailable));

    testsupport::FakeNotificationService service(bus->address);
    ASSERT_TRUE(service.isRegistered());
    notice(1);
    notice(2);
    // Notice 0 has already ended, so only notices 1 and 2 are still pending.
    ASSERT_TRUE(testsupport::waitUntil([&] { return DesktopNotifier::shared().pendingCount() == 2; }));
    ASSERT_EQ(service.notices().size(), 2);
    EXPECT_EQ(service.notices()[0].body, QStringLiteral("body 1"));
    EXPECT_EQ(service.notices()[0].summary, QStringLiteral("citymedia"));
    // Actions go over the bus as pairs of key and label: "default" is the key and the button text
    // its label.
    EXPECT_EQ(service.notices()[0].actions, (QStringList{"default", "查看"}));

    service.click(service.notices()[0].id);
    service.dismiss(service.notices()[1].id);
    ASSERT_TRUE(testsupport::waitUntil([&] { return outcomes.size() == 3; }));
    testsupport::runEventLoop(50); // a second end would show now
    EXPECT_EQ(outcomes.size(), 3);
    // Notice 0 took the first place in the list, so from here the position equals the notice
    // number, given that the click is sent before the dismissal.
    EXPECT_EQ(outcomes[1], std::make_pair(1, Outcome::Clicked));
    EXPECT_EQ(outcomes[2], std::make_pair(2, Outcome::Closed));
    EXPECT_EQ(DesktopNotifier::shared().pendingCount(), 0);
}

TEST_F(DesktopNotifierTest, PushBehindAHiddenWindowWaitsForTheClickAndArrivesInactive)
{
    testsupport::FakeNotificationService service(bus->address);
    ASSERT_TRUE(service.isRegistered());
    StateRecordingDelegate delegate;
    Application& app = Application::shared();
    app.setDelegate(&delegate);
    Window window;
    window.setRootViewController(new ViewController);
    window.makeKeyAndVisible();
    app.becomeActive();

    // In the foreground a message arrives at once.
    app.deliverRemoteNotification(PushPayload::fromJson(R"({"aps":{"alert":"front"}})"));
    ASSERT_EQ(delegate.received.size(), 1);
    EXPECT_EQ(delegate.received[0].second, Application::Active);

    window.hide();
    ASSERT_EQ(app.applicationState(), Application::Background);
    // The alert is an object with a body this time, where the first message had a plain string;
    // both forms must yield the text.
    app.deliverRemoteNotification(PushPayload::fromJson(R"({"aps":{"alert":{"body":"behind"}}})"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return service.notices().size() == 1; }));
    EXPECT_EQ(service.notices()[0].body, QStringLiteral("behind"));
    // Lets queued work run first, so a delivery that came too early would be counted below.
    testsupport::processEvents();
    EXPECT_EQ(delegate.received.size(), 1) << "not delivered before the click";

    service.click(service.notices()[0].id);
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.received.size() == 2; }));
    // The delegate saw Inactive although the application is Active by the time of the checks
    // below: the message is handed over on the way to the foreground, not after it.
    EXPECT_EQ(delegate.received[1], std::make_pair(QStringLiteral("behind"), Application::Inactive));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(app.applicationState(), Application::Active);

    // A notice closed without a click hands the message over in the state of that moment.
    window.hide();
    app.deliverRemoteNotification(PushPayload::fromJson(R"({"aps":{"alert":"dismissed"}})"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return service.notices().size() == 2; }));
    service.dismiss(service.notices()[1].id);
    ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.received.size() == 3; }));
    EXPECT_EQ(delegate.received[2], std::make_pair(QStringLiteral("dismissed"), Application::Background));
    EXPECT_FALSE(window.isVisible());

    // The delegate and the window are locals while the application object outlives the test, so
    // both pointers are cleared before they would dangle.
    app.setDelegate(nullptr);
    app.setKeyWindow(nullptr);
}
