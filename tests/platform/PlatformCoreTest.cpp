/*
 * Exercises stored defaults, calls posted to the main thread, a serial worker queue, push payload
 * parsing and the application lifecycle. The defaults tests write an INI file as raw bytes or
 * through UserDefaults, then compare what the object answers with what is on disk. The lifecycle
 * test drives the shared Application and reads back the order of its delegate calls, while the
 * destroyed-window test runs its counterpart in a child process, where the application can quit.
 * The standard defaults and the shared application outlive a single test, so the key and the
 * delegate set on them are taken off again.
 */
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
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdio>

#include <memory>

using namespace platform;

TEST(UserDefaults, RegisteredValuesAnswerButAreNeverStored)
{
    UserDefaults& d = UserDefaults::standardUserDefaults();
    // Registered values and set values sit in separate layers: both answer a lookup, but
    // synchronize writes just the second one to the file.
    d.registerDefaults({{QStringLiteral("UserAgent"), QStringLiteral("agent vplm")}});
    d.setObject(QStringLiteral("23"), QStringLiteral("GWAppVersionCode"));
    ASSERT_TRUE(d.synchronize());
    EXPECT_EQ(d.stringForKey(QStringLiteral("UserAgent")), QStringLiteral("agent vplm"));
    EXPECT_FALSE(d.hasStoredValue(QStringLiteral("UserAgent")));

    // Opening the same file with plain QSettings bypasses UserDefaults, so a registered fallback
    // cannot answer here.
    QSettings onDisk(d.fileName(), QSettings::IniFormat);
    EXPECT_EQ(onDisk.value(QStringLiteral("GWAppVersionCode")).toString(), QStringLiteral("23"));
    EXPECT_FALSE(onDisk.contains(QStringLiteral("UserAgent")));
    // The standard defaults live on after this test; left in place, the key would be found by
    // whatever uses them next.
    d.removeObjectForKey(QStringLiteral("GWAppVersionCode"));
}

namespace {

// A value as QSettings writes "@Variant(…)" (QDataStream 4.0: no null flag): lists nested
// depth deep around an invalid value.
QByteArray nestedSettingsValue(int depth)
{
    // The length 8 is passed because the literal starts with a zero byte, where a plain C string
    // would end. The result has 8 * depth + 4 bytes, so depth 100000 gives 800004.
    return QByteArray("\0\0\0\x09\0\0\0\x01", 8).repeated(depth) + QByteArray(4, '\0');
}

// A file that cannot be opened reads as empty, so comparing a missing file with non-empty expected
// text fails instead of passing unnoticed.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// However the file's text spells a value that QSettings would decode as a QDataStream (whose
// reader follows nesting without a limit), the file is set aside before QSettings reads it and
// the defaults start empty; plain files are read as they are.
TEST(UserDefaults, AFileQSettingsCouldNotReadSafelyIsSetAsideBeforeItIsRead)
{
    const QByteArray deep = nestedSettingsValue(100000);
    // The escaped rows spell the same @ in other ways: hexadecimal 40 and octal 100 are both 64,
    // its character code. The quoted and continued rows split the word Variant instead, so a plain
    // search of the bytes for "@Variant(" misses all four. The last row has no encoded value at
    // all; its header and newline add 15 bytes to MaxFileSize, which puts it over the limit
    // whatever that limit is.
    const struct {
        const char* name;
        QByteArray text;
    } unreadable[] = {
        {"as written", "[General]\nkept=1\nnested=@Variant(" + deep + ")\n"},
        {"hexadecimal escape", "[General]\nnested=\\x40Variant(" + deep + ")\n"},
        {"octal escape", "[General]\nnested=\\100Variant(" + deep + ")\n"},
        {"quoted in parts", "[General]\nnested=\"@Var\"iant(" + deep + ")\n"},
        {"continued line", "[General]\nnested=@Vari\\\nant(" + deep + ")\n"},
        {"list element", "[platform]\nlist=a, @Variant(" + deep + ")\n"},
        {"date and time", "[General]\nwhen=@DateTime(" + deep + ")\n"},
        {"larger than defaults grow", "[General]\nbig=" + QByteArray(UserDefaults::MaxFileSize, 'x') + "\n"},
    };
    for (const auto& c : unreadable) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("defaults.ini"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        file.close();
        // Held by pointer so that construction can happen inside the console capture while the
        // object stays usable afterwards. The file is examined and moved in the constructor, so
        // the message must appear there.
        std::unique_ptr<UserDefaults> defaults;
        const QStringList console =
            testsupport::consoleDuring([&] { defaults = std::make_unique<UserDefaults>(path); });
        EXPECT_FALSE(defaults->hasStoredValue(QStringLiteral("nested")));
        // The first row also holds a harmless kept=1, which must be gone too: a file is set aside
        // as a whole, not filtered entry by entry.
        EXPECT_FALSE(defaults->hasStoredValue(QStringLiteral("kept")));
        EXPECT_EQ(fileBytes(path + QStringLiteral(".unreadable")), c.text) << "set aside, not deleted";
        EXPECT_EQ(console.filter(QStringLiteral("set aside")).size(), 1) << console.join(u'\n').toStdString();
        // After the move the same path has to work as a fresh store: a value is written, flushed
        // with synchronize and read back through a second instance.
        defaults->setObject(QStringLiteral("after"), QStringLiteral("platform/value"));
        ASSERT_TRUE(defaults->synchronize());
        EXPECT_EQ(UserDefaults(path).stringForKey(QStringLiteral("platform/value")), QStringLiteral("after"));
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // These entries come close to the refused ones but hold plain text. A doubled @ is how
    // QSettings escapes a leading one, so @@Variant reads as @Variant; \x41 and \102 are A and B;
    // the quotes keep "a, b" one string, while the bare a, b becomes a list of two.
    file.write("[General]\nmail=user@example.invalid\nat=@@Variant\nquoted=\"a, b\"\nescaped=\\x41\\102\n"
               "[platform]\nlist=a, b\n");
    file.close();
    UserDefaults plain(path);
    EXPECT_EQ(plain.stringForKey(QStringLiteral("mail")), QStringLiteral("user@example.invalid"));
    EXPECT_EQ(plain.stringForKey(QStringLiteral("at")), QStringLiteral("@Variant"));
    EXPECT_EQ(plain.stringForKey(QStringLiteral("quoted")), QStringLiteral("a, b"));
    EXPECT_EQ(plain.stringForKey(QStringLiteral("escaped")), QStringLiteral("AB"));
    EXPECT_EQ(plain.objectForKey(QStringLiteral("platform/list")).toStringList(), (QStringList{"a", "b"}));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".unreadable")));
}

// Only plain values are stored, so the file never holds a value QSettings decodes as a stream.
TEST(UserDefaults, StoresPlainValuesOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.ini"));
    {
        UserDefaults defaults(path);
        defaults.setObject(QStringLiteral("t"), QStringLiteral("text"));
        defaults.setObject(true, QStringLiteral("flag"));
        // 1 << 40 is 1099511627776, too large for 32 bits, so a store that narrowed the number
        // would fail the check below.
        defaults.setObject(qint64(1) << 40, QStringLiteral("number"));
        defaults.setObject(QStringList{"x", "y"}, QStringLiteral("texts"));
        const QStringList console = testsupport::consoleDuring([&] {
            defaults.setObject(QVariantMap{{"inner", QVariantList{1, 2}}}, QStringLiteral("map"));
            defaults.setObject(QDateTime::currentDateTimeUtc(), QStringLiteral("when"));
        });
        // One message for the map and one for the date; refused values are reported, not dropped
        // silently.
        EXPECT_EQ(console.size(), 2) << console.join(u'\n').toStdString();
        ASSERT_TRUE(defaults.synchronize());
    }
    // The raw bytes are searched after the writing object has gone out of scope, so its destructor
    // has also run by now.
    EXPECT_FALSE(fileBytes(path).contains("@Variant("));
    EXPECT_FALSE(fileBytes(path).contains("@DateTime("));
    UserDefaults read(path);
    EXPECT_EQ(read.stringForKey(QStringLiteral("text")), QStringLiteral("t"));
    EXPECT_TRUE(read.boolForKey(QStringLiteral("flag")));
    EXPECT_EQ(read.integerForKey(QStringLiteral("number")), qint64(1) << 40);
    EXPECT_EQ(read.objectForKey(QStringLiteral("texts")).toStringList(), (QStringList{"x", "y"}));
    EXPECT_FALSE(read.hasStoredValue(QStringLiteral("map")));
    EXPECT_FALSE(read.hasStoredValue(QStringLiteral("when")));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".unreadable")));
}

TEST(Dispatch, MainQueueCallsRunOnTheMainThread)
{
    QThread* mainThread = QThread::currentThread();
    QThread* ranOn = nullptr;
    // The main thread sits in join and runs no events, so dispatchMain has to return without
    // waiting for the call. Were it to wait, worker and main thread would block each other. The
    // posted call runs later, inside waitUntil, which is also why capturing the local by reference
    // works.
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
    // sync queues behind the 100 async tasks and returns once its own task has run. That makes it
    // the barrier after which the main thread can read order without a lock.
    queue.sync([&] { thread = QThread::currentThread(); });
    ASSERT_EQ(order.size(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order.at(i), i);
    EXPECT_NE(thread, QThread::currentThread());
}

TEST(PushPayload, KeepsTheSendersKeyOrder)
{
    // The keys are deliberately not in alphabetical order: a sorted map would give app, aps, wap.
    // Just the top level is listed, so alert and x do not appear in keyOrder.
    const PushPayload p = PushPayload::fromJson(R"({"wap":"http://a/","aps":{"alert":"hi","x":{"app":1}},"app":"x"})");
    EXPECT_EQ(p.keyOrder, (QStringList{"wap", "aps", "app"}));
    EXPECT_EQ(p.values.value("aps").toMap().value("alert").toString(), QStringLiteral("hi"));
    // Valid JSON whose top level is not an object yields an empty payload, as does text that does
    // not parse.
    EXPECT_TRUE(PushPayload::fromJson("[1,2]").keyOrder.isEmpty());
    EXPECT_TRUE(PushPayload::fromJson("{broken").values.isEmpty());
    // The first key contains an escaped quote; a scan that ended keys at the first quote character
    // would cut it short and lose its place.
    EXPECT_EQ(PushPayload::fromJson(R"({"a\"b":1,"c":2})").keyOrder, (QStringList{"a\"b", "c"}));
}

namespace {
// Logs callbacks as short words in one list, so a test can compare their order in a single check.
// A remote control event is logged by its numeric subtype; Play shows up as "100".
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

// Does its work just when the environment variable is set, which the next test does for its child
// process. In an ordinary run it is skipped, since it runs the event loop until the application
// quits.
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
        // The zero timer fires once exec has started, so the events arrive in a running loop.
        // filterNativeEvent passes them to the installed native event filters under the type name
        // that Qt's xcb plugin uses.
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
    // The parent test searches the output for this exact sentence, so the two texts must change
    // together. The flush pushes it out at once even when stdout is a pipe and therefore buffered.
    std::printf("the application quit with %d, the window %s\n", code, window.isVisible() ? "shown" : "closed");
    std::fflush(stdout);
}

TEST(Application, AWindowTheXServerDestroysIsClosedAndTheApplicationQuits)
{
    // The reverse of the other test's guard: inside the child this one steps aside, so a child can
    // never start another child.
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
    // The expected list opens with "active" and no "foreground", so nothing earlier in this
    // process may have left the shared application in the background. Going to the background from
    // active reports "resign" first, and the repeated call adds nothing.
    app.becomeActive();
    app.enterBackground();
    app.enterBackground();
    app.becomeActive();
    app.sendRemoteControlEvent({RemoteControlEvent::RemoteControl, RemoteControlEvent::Play});
    // Terminating from the active state walks through resign and background before "terminate";
    // the second call is ignored. Together with the earlier enterBackground that makes two
    // background notifications.
    app.terminate();
    app.terminate();
    EXPECT_EQ(delegate.calls,
              (QStringList{"active", "resign", "background", "foreground", "active", "100", "resign", "background",
                           "terminate"}));
    EXPECT_EQ(backgroundNotes, 2);
    // The delegate is a local variable, while the shared application keeps its pointer beyond this
    // test.
    app.setDelegate(nullptr);
}
