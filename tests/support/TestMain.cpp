// Shared main of the test executables: an offscreen QApplication, and a temporary home with
// its own data, settings, caches and documents folders, so no test touches the user's files.
#include "platform/FileCredentialStore.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char** argv)
{
    // A child that a test starts from this program works in the home its parent names.
    const QString parentHome = qEnvironmentVariable(testsupport::SharedHomeVariable);
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/citymedia-test-XXXXXX"));
    if (!home.isValid())
        return 2;
    const QString homePath = parentHome.isEmpty() ? home.path() : parentHome;
    const QByteArray root = homePath.toUtf8();
    for (const char* sub : {"config", "data", "cache", "runtime"})
        QDir().mkpath(homePath + QLatin1Char('/') + QLatin1String(sub));
    QFile::setPermissions(homePath + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("HOME", root.constData(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/runtime").constData(), 1);
    // Keep away from the user's session bus and secret store.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent-citymedia-test-bus", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    unsetenv("CITYMEDIA_CONFIG");
    unsetenv("CITYMEDIA_RESOURCES");

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("citymedia"));
    QCoreApplication::setApplicationName(QStringLiteral("citymedia"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.3"));
    // Secrets go to a file in the temporary home, never to a desktop keyring.
    platform::CredentialStore::setShared(std::make_unique<platform::FileCredentialStore>());

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
