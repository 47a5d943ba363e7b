// Push messages reaching the application delegate: stored, announced, and opened at once or
// offered by the new-message alert; registration and local notifications.
#include "app/AppDelegate.h"
#include "services/platformserver/ZRPushMessageStore.h"
#include "base/GWDocumentService.h"
#include "features/web-news/ZRPushWebViewController.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/DesktopNotifier.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/PushService.h"
#include "platform/TabBarController.h"
#include "platform/Window.h"
#include "services/platformserver/ZRAppData.h"
#include "tests/support/FakeNotificationService.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

using platform::Application;
using platform::PushPayload;

namespace {

// Notifications the delegate posts, by name.
struct Posted : QObject {
    // Name and object of each notification in the order posted; the alert test relies on that
    // order.
    QList<std::pair<QString, QVariant>> seen;
    Posted()
    {
        // The callback captures `this`, and `this` is also the observer key by which the
        // destructor removes both registrations.
        for (const QString& name :
             {AppDelegate::RefreshMessageCenterNotification, AppDelegate::MessageCenterNotification})
            platform::NotificationCenter::defaultCenter().addObserver(name, this,
                                                                      [this](const platform::Notification& n) {
                                                                          seen.append({n.name, n.object});
                                                                      });
    }
    ~Posted() override { platform::NotificationCenter::defaultCenter().removeObserver(this); }
    int count(const QString& name) const
    {
        return int(std::count_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == name; }));
    }
};

// A fresh query each time, so comparing two calls shows which alerts appeared in between.
QList<platform::AlertView*> shownAlerts()
{
    return testsupport::shownWidgets<platform::AlertView>();
}

// The delegate with a window whose root is a navigation stack, in a given application state.
class PushReceiptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store is a file that outlives a test. Removing it before the service is constructed
        // lets each test count its messages from zero.
        QFile::remove(GWDocumentService::shareInstance().getPushMessagePath());
        GWDocumentService seeded; // an empty store, as shipped
        // The stack is the first tab, and the pages opened by a message are looked for on top of
        // it.
        nav = new platform::NavigationController(new platform::ViewController);
        auto* tabs = new platform::TabBarController;
        tabs->setViewControllers({nav, new platform::ViewController});
        window.setRootViewController(tabs);
        Application::shared().setDelegate(&delegate);
        Application::shared().setKeyWindow(&window);
    }
    void TearDown() override
    {
        // Index 0 is the cancel button, so closing leftover alerts opens no page. This runs while
        // the delegate is still attached.
        for (platform::AlertView* alert : shownAlerts())
            alert->dismissWithClickedButtonIndex(0);
        testsupport::processEvents();
        // The delegate and window are members of the fixture and are destroyed after this, so the
        // shared application must drop both pointers first.
        Application::shared().setDelegate(nullptr);
        Application::shared().setKeyWindow(nullptr);
    }
    // The message's alert, if it showed one.
    platform::AlertView* receiveShowingAlert(const QByteArray& json, Application::State state)
    {
        // Alerts from earlier messages may still be up. Only one missing from this list counts as
        // the new message's, and null means that none was added.
        const QList<platform::AlertView*> before = shownAlerts();
        receive(json, state);
        for (platform::AlertView* alert : shownAlerts()) {
            if (!before.contains(alert))
                return alert;
        }
        return nullptr;
    }
    // Moves the application into the wanted state, then hands the payload directly to the
    // delegate, bypassing the application's own delivery.
    void receive(const QByteArray& json, Application::State state)
    {
        Application& app = Application::shared();
        if (state == Application::Active)
            app.becomeActive();
        else if (state == Application::Inactive) {
            // Inactive is reached by resigning from active, so the application is made active
            // first whatever state the previous case left.
            app.becomeActive();
            app.resignActive();
        } else {
            app.enterBackground();
        }
        // A fatal check leaves only this function: the message is then not delivered, but the
        // calling test carries on.
        ASSERT_EQ(app.applicationState(), state);
        delegate.didReceiveRemoteNotification(PushPayload::fromJson(json));
    }
    // "(none)" means the top page is not a push page, which keeps it apart from a push page whose
    // address is empty, as in the "camera" case.
    QString openedAddress() const
    {
        auto* page = qobject_cast<ZRPushWebViewController*>(nav->topViewController());
        return page ? page->webURLString() : QStringLiteral("(none)");
    }

    // Members are destroyed in reverse order, so the observer goes first, then the window, and the
    // delegate last.
    AppDelegate delegate;
    platform::Window window;
    platform::NavigationController* nav = nullptr;
    Posted posted;
};

} // namespace

// All cases share one store and one window, so each is judged by what it adds to the state left by
// the one before.
TEST_F(PushReceiptTest, MessagesAreStoredAndOpenedByStateAndKind)
{
    // An address gives type 3, even with an "app" key beside it; "app" alone gives 2, and neither
    // gives 0. Empty or absent alert text leaves the description empty and the name 推送详情, while an
    // alert object supplies its body and not its title. Inactive cases open at once without an
    // alert, whereas the active and background ones only show the alert. The javascript and file
    // addresses are stored with type 3 but open nothing.
    const struct {
        const char* payload;
        Application::State state;
        int type;
        const char* name;
        const char* desc;
        const char* opened; // the address of the opened page, "(none)" when none opened
        bool alert;
    } cases[] = {
        {R"({"aps":{"alert":"X"},"wap":"http://m.example/n/1"})", Application::Active, 3, "X", "X", "(none)", true},
        {R"({"aps":{"alert":"X"},"wap":"http://m.example/n/1"})", Application::Inactive, 3, "X", "X",
         "http://m.example/n/1", false},
        {R"({"aps":{"alert":"Y"}})", Application::Inactive, 0, "Y", "Y", "(none)", false},
        {R"({"app":"camera","aps":{"alert":"Z"}})", Application::Inactive, 2, "Z", "Z", "", false},
        {R"({"aps":{"alert":""},"wap":"https://m.example/2"})", Application::Background, 3, "推送详情", "", "(none)",
         true},
        {R"({"wap":"http://m.example/3"})", Application::Inactive, 3, "推送详情", "", "http://m.example/3", false},
        {R"({"aps":{"alert":{"body":"D","title":"t"}}})", Application::Active, 0, "D", "D", "(none)", true},
        {R"p({"wap":"javascript:alert(1)","aps":{"alert":"J"}})p", Application::Inactive, 3, "J", "J", "(none)", false},
        {R"({"wap":"file:///etc/passwd","app":"x","aps":{"alert":"F"}})", Application::Inactive, 3, "F", "F", "(none)",
         false},
    };
    int stored = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        // Removes the page opened by the previous case, which would otherwise be read as this
        // one's.
        nav->popToRootViewControllerAnimated(false);
        // Earlier cases have posted too, so the check below looks for an increase of exactly one.
        const int refreshes = posted.count(AppDelegate::RefreshMessageCenterNotification);
        platform::AlertView* alert = receiveShowingAlert(c.payload, c.state);

        const QList<ZRPushMessageStore::Entry> entries = ZRPushMessageStore::readMessages();
        // Every message adds one entry, repeats included: the first two payloads are identical and
        // still count as two.
        ASSERT_EQ(entries.size(), ++stored);
        // The newest message comes first in the store.
        const ZRHomePageAppItemInfo& item = entries.first().item;
        EXPECT_EQ(item.itemType, c.type);
        EXPECT_EQ(item.itemName, QString::fromUtf8(c.name));
        EXPECT_EQ(item.itemDesc, QString::fromUtf8(c.desc));
        EXPECT_EQ(delegate.appItem().itemName, item.itemName);
        EXPECT_EQ(posted.count(AppDelegate::RefreshMessageCenterNotification), refreshes + 1);
        EXPECT_EQ(openedAddress(), QString::fromUtf8(c.opened));
        // Stops on a mismatch in either direction, an unexpected alert as well as a missing one.
        ASSERT_EQ(alert != nullptr, c.alert);
        if (alert) {
            EXPECT_EQ(alert->title(), QStringLiteral("温馨提示"));
            EXPECT_EQ(alert->message(), QStringLiteral("您有一条新的消息"));
            EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("取消"));
            EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("查看"));
        }
    }
    // The oldest entry is last. After nine messages it must still carry the address of the first
    // case.
    const ZRHomePageAppItemInfo first = ZRPushMessageStore::readMessages().last().item;
    EXPECT_EQ(first.wapUrl, QStringLiteral("http://m.example/n/1"));
}

// Four alerts are open together and are answered out of order, so each must keep its own message
// instead of using the delegate's latest one.
TEST_F(PushReceiptTest, EachAlertOpensItsOwnMessageAndOnlyWebAddresses)
{
    // A braced list is evaluated left to right, so the indexes follow the order of arrival: 0 is
    // "first" and 3 is "app".
    const QList<platform::AlertView*> alerts = {
        receiveShowingAlert(R"({"aps":{"alert":"first"},"wap":"http://m.example/1"})", Application::Active),
        receiveShowingAlert(R"({"aps":{"alert":"second"},"wap":"http://m.example/2"})", Application::Active),
        receiveShowingAlert(R"p({"aps":{"alert":"unsafe"},"wap":"javascript:void(0)"})p", Application::Active),
        receiveShowingAlert(R"({"aps":{"alert":"app"},"app":"camera"})", Application::Active),
    };
    ASSERT_FALSE(alerts.contains(nullptr));
    // The delegate's own title has moved on to the last message by the time the first alert is
    // answered.
    EXPECT_EQ(delegate.pushtitle(), QStringLiteral("app"));

    alerts[3]->dismissWithClickedButtonIndex(0); // "取消"
    alerts[2]->dismissWithClickedButtonIndex(1); // "查看" on an address that is not opened
    alerts[0]->dismissWithClickedButtonIndex(1); // "查看" after two pushes: the first message
    alerts[1]->dismissWithClickedButtonIndex(1);
    QList<QVariant> opened;
    // `seen` also holds the refresh notifications, one for each stored message, so they are
    // filtered out by name.
    for (const auto& [name, object] : posted.seen) {
        if (name == AppDelegate::MessageCenterNotification)
            opened.append(object);
    }
    // Four answers give two openings: the cancelled alert and the javascript address post nothing.
    // The count is fatal because the next lines index the list.
    ASSERT_EQ(opened.size(), 2);
    // The posted object is a list of title and address, and the order is that of the button
    // presses.
    EXPECT_EQ(opened[0].toList(), (QVariantList{"first", "http://m.example/1"}));
    EXPECT_EQ(opened[1].toList(), (QVariantList{"second", "http://m.example/2"}));
}

// Covers the route through a desktop notice: the message is held until the notice is clicked, then
// it is stored and its page opened with no alert in between.
TEST_F(PushReceiptTest, BehindAHiddenWindowTheNoticeClickOpensThePageDirectly)
{
    if (!testsupport::PrivateBus::isInstalled())
        GTEST_SKIP() << "dbus-daemon is not installed";
    testsupport::PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    testsupport::FakeNotificationService service(bus.address);
    ASSERT_TRUE(service.isRegistered());
    // Sends the shared notifier's traffic to the private bus, where the fake service records it,
    // instead of to the session's real desktop.
    platform::DesktopNotifier::shared().setConnection(
        QDBusConnection::connectToBus(bus.address, QStringLiteral("push-receipt")));

    // The window is shown and activated first, so that hiding it is what moves the application to
    // the background.
    window.makeKeyAndVisible();
    Application::shared().becomeActive();
    testsupport::processEvents(); // the window system's own answers to the showing
    window.hide();
    ASSERT_EQ(Application::shared().applicationState(), Application::Background);
    // Delivery goes through the application here, unlike in `receive`, because the choice between
    // notice and delegate is part of what is tested.
    Application::shared().deliverRemoteNotification(
        PushPayload::fromJson(R"({"aps":{"alert":"路况"},"wap":"http://m.example/road"})"));
    // The notice travels over the bus, so its arrival has to be waited for.
    ASSERT_TRUE(testsupport::waitUntil([&] { return service.notices().size() == 1; }));
    EXPECT_EQ(service.notices()[0].body, QStringLiteral("路况"));
    EXPECT_TRUE(ZRPushMessageStore::readMessages().isEmpty()) << "nothing happens before the click";

    // The click returns over the bus as well. A stored message is the sign that it reached the
    // delegate, and the window and page are checked after that.
    service.click(service.notices()[0].id);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !ZRPushMessageStore::readMessages().isEmpty(); }));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(openedAddress(), QStringLiteral("http://m.example/road"));
    EXPECT_TRUE(shownAlerts().isEmpty());

    // The notifier is moved to the session bus before the named connection is closed, so the
    // shared object does not keep a closed one.
    platform::DesktopNotifier::shared().setConnection(QDBusConnection::sessionBus());
    QDBusConnection::disconnectFromBus(QStringLiteral("push-receipt"));
    window.hide();
}

TEST_F(PushReceiptTest, RegistrationNamesTheAccountAndLocalNotificationsAreDeleted)
{
    platform::PushService& push = platform::PushService::shared();
    push.startWithAppId(2200123456u, QStringLiteral("I7Q2W9E4R1TZ"));
    // With no user signed in, the account sent with the registration is "unknown".
    ZRAppData::shareInstance().userInfo.reset();
    delegate.didRegisterForRemoteNotificationsWithDeviceToken(QByteArray(32, 'k'));
    EXPECT_EQ(push.channel(), QStringLiteral("appstore"));
    EXPECT_EQ(push.serverLabel(), QStringLiteral("daz"));
    EXPECT_EQ(push.account(), QStringLiteral("unknown"));
    // The registration id arrives later than the call, so the test waits for it before registering
    // again.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !push.registrationId().isEmpty(); }));

    ZRUserInfo user;
    user.mobile = QStringLiteral("13800000000");
    ZRAppData::shareInstance().userInfo = user;
    // Registering the same token again after sign-in must replace the account with the user's
    // mobile.
    delegate.didRegisterForRemoteNotificationsWithDeviceToken(QByteArray(32, 'k'));
    EXPECT_EQ(push.account(), QStringLiteral("13800000000"));
    ZRAppData::shareInstance().userInfo.reset();

    const QVariantMap clock{{"userInfo", QVariantMap{{"clockID", "myid"}}}, {"fireDate", "08:00"}};
    // Once the delegate has handled the local notification, none may remain in the service's list.
    delegate.didReceiveLocalNotification(clock);
    EXPECT_TRUE(push.localNotifications().isEmpty());
    // The push service is shared by the whole process, so it is stopped before the next test.
    push.stop();
}
