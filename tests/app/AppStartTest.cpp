#include "app/AppMain.h"
#include "feedback/RIVorizavuAdditionViewController.h"
#include "feedback/RIVorizavuViewController.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A copy of the application started in a home of the test's, on the offscreen platform; what it
// says is kept as it comes.
class AppCopy {
public:
    AppCopy(const QString& home, const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("citymedia.app.info=true"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(CITYMEDIA_APP_EXECUTABLE), arguments);
    }
    ~AppCopy()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    // Waits until the copy has said text (true), or has ended without saying it. Bounded only
    // so that a copy that hangs fails the test.
    bool says(const QByteArray& text)
    {
        while (!m_said.contains(text) && m_process.state() != QProcess::NotRunning)
            if (m_process.waitForReadyRead(120000))
                m_said += m_process.readAll();
            else if (m_process.state() == QProcess::Running)
                break;
        m_said += m_process.readAll();
        return m_said.contains(text);
    }
    // Waits for the copy to end (bounded as above): its exit code, -1 when it is still running or crashed.
    int exitCode()
    {
        if (!m_process.waitForFinished(120000) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        m_said += m_process.readAll();
        return m_process.exitCode();
    }
    void killHard()
    {
        m_process.kill(); // SIGKILL: nothing of the copy's own runs
        m_process.waitForFinished();
    }
    QByteArray said() const { return m_said; }

private:
    QProcess m_process;
    QByteArray m_said;
};

const QByteArray Running = QByteArrayLiteral("running for the data folder");

} // namespace

// Two copies in one data folder wrote over each other's collected news, favourites and state:
// a second start now hands its arguments to the running copy and ends; a copy killed with
// kill -9 leaves nothing that holds up the next start.
TEST(AppStart, ASecondStartHandsItsArgumentsToTheRunningCopyAndEnds)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/citymedia-start-XXXXXX"));
    ASSERT_TRUE(home.isValid());
    for (const char* sub : {"config", "data", "cache", "runtime"})
        ASSERT_TRUE(QDir().mkpath(home.filePath(QString::fromLatin1(sub))));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    AppCopy first(home.path(), {});
    ASSERT_TRUE(first.says(Running)) << first.said().toStdString();

    AppCopy second(home.path(), {QStringLiteral("--feedback"), QStringLiteral("--storyboard"),
                                 QStringLiteral("MainProductLine")});
    EXPECT_EQ(second.exitCode(), 0) << second.said().toStdString();
    EXPECT_FALSE(second.said().contains(Running)) << second.said().toStdString();
    EXPECT_TRUE(first.says("\"storyboard\" applies to new starts only")) << first.said().toStdString();

    first.killHard();
    AppCopy third(home.path(), {});
    EXPECT_TRUE(third.says(Running)) << third.said().toStdString();
}

// What the running copy does with a later start's arguments: its window comes back to the front,
// and the feedback screens open over the page on top, once.
TEST(AppStart, TheRunningCopyComesToTheFrontAndOpensTheFeedbackOnce)
{
    platform::Window window;
    auto* root = new platform::ViewController;
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());

    AppMain::takeHandOver({}, root);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(root->presentedViewController(), nullptr);

    window.showMinimized();
    AppMain::takeHandOver({QStringLiteral("--feedback")}, root);
    EXPECT_FALSE(window.isMinimized());
    auto* feedback = qobject_cast<RIVorizavuViewController*>(root->presentedViewController());
    ASSERT_NE(feedback, nullptr);
    AppMain::takeHandOver({QStringLiteral("--feedback"), QStringLiteral("--no-such-option")}, root);
    AppMain::takeHandOver({QStringLiteral("--feedback")}, root);
    EXPECT_EQ(root->presentedViewController(), feedback);
    EXPECT_EQ(feedback->presentedViewController(), nullptr);
}
