#include "platform/Application.h"
#include "platform/Dispatch.h"
#include "platform/NotificationCenter.h"
#include "platform/PushPayload.h"
#include "platform/SerialQueue.h"
#include "platform/UserDefaults.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdio>

using namespace platform;

TEST(UserDefaults, RegisteredValuesAnswerButAreNeverStored)
{
    UserDefaults& d = UserDefaults::standardUserDefaults();
    d.registerDefaults({{QStringLiteral("UserAgent"), QStringLiteral("agent vplm")}});
    d.setObject(QStringLiteral("23"), QStringLiteral("GWAppVersionCode"));
    ASSERT_TRUE(d.synchronize());
    EXPECT_EQ(d.stringForKey(QStringLiteral("UserAgent")), QStringLiteral("agent vplm"));
    EXPECT_FALSE(d.hasStoredValue(QStringLiteral("UserAgent")));

    QSettings onDisk(d.fileName(), QSettings::IniFormat);
    EXPECT_EQ(onDisk.value(QStringLiteral("GWAppVersionCode")).toString(), QStringLiteral("23"));
    EXPECT_FALSE(onDisk.contains(QStringLiteral("UserAgent")));
    d.removeObjectForKey(QStringLiteral("GWAppVersionCode"));
}

TEST(Dispatch, MainQueueCallsRunOnTheMainThread)
{
    QThread* mainThread = QThread::currentThread();
    QThread* ranOn = nullptr;
    std::thread worker([&] { dispatchMain([&] { ranOn = QThread::currentThread(); }); });
    worker.join();
    ASSERT_TRUE(testsupport::waitUntil([&] { return ranOn != nullptr; }));
    EXPECT_EQ(ranOn, mainThread);
}

TEST(SerialQueue, RunsTasksInOrderOffTheMainThread)
{
    SerialQueue queue(QStringLiteral("test.queue"));
    QList<int> order;
    QThread* thread = nullptr;
    for (int i = 0; i < 100; ++i)
        queue.async([&order, i] { order.append(i); });
    queue.sync([&] { thread = QThread::currentThread(); });
    ASSERT_EQ(order.size(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order.at(i), i);
    EXPECT_NE(thread, QThread::currentThread());
}

TEST(PushPayload, KeepsTheSendersKeyOrder)
{
    const PushPayload p = PushPayload::fromJson(R"({"wap":"http://a/","aps":{"alert":"hi","x":{"app":1}},"app":"x"})");
    EXPECT_EQ(p.keyOrder, (QStringList{"wap", "aps", "app"}));
    EXPECT_EQ(p.values.value("aps").toMap().value("alert").toString(), QStringLiteral("hi"));
    EXPECT_TRUE(PushPayload::fromJson("[1,2]").keyOrder.isEmpty());
    EXPECT_TRUE(PushPayload::fromJson("{broken").values.isEmpty());
    EXPECT_EQ(PushPayload::fromJson(R"({"a\"b":1,"c":2})").keyOrder, (QStringList{"a\"b", "c"}));
}

namespace {
struct RecordingDelegate : ApplicationDelegate {
    QStringList calls;
    void willResignActive() override { calls << "resign"; }
    void didBecomeActive() override { calls << "active"; }
    void didEnterBackground() override { calls << "background"; }
    void willEnterForeground() override { calls << "foreground"; }
    void willTerminate() override { calls << "terminate"; }
    void remoteControlReceivedWithEvent(const RemoteControlEvent& e) override { calls << QString::number(e.subtype); }
};
} // namespace

TEST(Application, ChildsWindowIsDestroyedByTheXServer)
{
    if (qEnvironmentVariableIsEmpty("CITYMEDIA_DESTROYED_WINDOW"))
        GTEST_SKIP() << "run by AWindowTheXServerDestroysIsClosedAndTheApplicationQuits";
    Application::shared().launch({});
    QWidget window;
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);
    // What Qt's X plugin hands the application when another client has the window destroyed
    // (a window manager's kill, xdotool windowclose); another event before it closes nothing.
    QTimer::singleShot(0, [&window] {
        qintptr result = 0;
        xcb_generic_event_t mapped{};
        mapped.response_type = XCB_MAP_NOTIFY;
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &mapped, &result);
        xcb_destroy_notify_event_t destroyed{};
        destroyed.response_type = XCB_DESTROY_NOTIFY;
        destroyed.event = destroyed.window = xcb_window_t(window.winId());
        QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &destroyed, &result);
    });
    const int code = QApplication::exec();
    std::printf("the application quit with %d, the window %s\n", code, window.isVisible() ? "shown" : "closed");
    std::fflush(stdout);
}

TEST(Application, AWindowTheXServerDestroysIsClosedAndTheApplicationQuits)
{
    if (!qEnvironmentVariableIsEmpty("CITYMEDIA_DESTROYED_WINDOW"))
        GTEST_SKIP();
    const auto [code, output] = testsupport::runInChildProcess(
        QStringLiteral("Application.ChildsWindowIsDestroyedByTheXServer"),
        {{QStringLiteral("CITYMEDIA_DESTROYED_WINDOW"), QStringLiteral("1")}});
    EXPECT_EQ(code, 0) << qPrintable(output);
    EXPECT_TRUE(output.contains(QStringLiteral("the application quit with 0, the window closed"))) << qPrintable(output);
}

TEST(Application, LifecyclePassesThroughBackgroundOnceBeforeTerminating)
{
    Application& app = Application::shared();
    RecordingDelegate delegate;
    app.setDelegate(&delegate);
    int backgroundNotes = 0;
    QObject ctx;
    NotificationCenter::defaultCenter().addObserver(Application::DidEnterBackgroundNotification, &ctx,
                                                    [&](const Notification&) { ++backgroundNotes; });
    app.becomeActive();
    app.enterBackground();
    app.enterBackground();
    app.becomeActive();
    app.sendRemoteControlEvent({RemoteControlEvent::RemoteControl, RemoteControlEvent::Play});
    app.terminate();
    app.terminate();
    EXPECT_EQ(delegate.calls,
              (QStringList{"active", "resign", "background", "foreground", "active", "100", "resign", "background",
                           "terminate"}));
    EXPECT_EQ(backgroundNotes, 2);
    app.setDelegate(nullptr);
}
