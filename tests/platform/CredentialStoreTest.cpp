/*
 * Runs the file store on a path of its own, then the process-wide shared store, then the Secret
 * Service store against a real keyring daemon. Persistence is checked by writing with one store
 * object and reading with a fresh one, so a value that was only held in memory would fail. The
 * shared store and the session bus address belong to the whole process, so the tests that change
 * them set them again at the end. The keyring test skips itself where its programs are not
 * installed.
 */
#include "platform/CredentialStore.h"
#include "platform/FileCredentialStore.h"
#include "platform/SecretServiceCredentialStore.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace platform;

TEST(CredentialStore, FileBackendKeepsSecretsForItsOwnerOnlyAcrossRuns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("credentials.json"));
    {
        // The scope ends this store before the next one opens the same path, so what is read later
        // comes from the file.
        FileCredentialStore store(path);
        // A missing secret is a null string, not merely an empty one.
        EXPECT_TRUE(store.secret(QStringLiteral("MD5Key")).isNull());
        EXPECT_TRUE(store.setSecret(QStringLiteral("MD5Key"), QStringLiteral("secret-value")));
        // A default fills only a gap: MD5Key keeps "secret-value", while DESKey, not set before,
        // takes "des-value".
        store.setDefaultSecret(QStringLiteral("MD5Key"), QStringLiteral("other"));
        store.setDefaultSecret(QStringLiteral("DESKey"), QStringLiteral("des-value"));
        store.setSecret(QStringLiteral("gone"), QStringLiteral("x"));
        store.removeSecret(QStringLiteral("gone"));
        // The mask drops the owner's bits, so the check fails on any read or write bit for group
        // or others and says nothing of the owner's.
        const QFile::Permissions perms = QFile::permissions(path);
        EXPECT_EQ(perms & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions());
    }
    FileCredentialStore again(path);
    EXPECT_EQ(again.secret(QStringLiteral("MD5Key")), QStringLiteral("secret-value"));
    EXPECT_EQ(again.secret(QStringLiteral("DESKey")), QStringLiteral("des-value"));
    EXPECT_FALSE(again.contains(QStringLiteral("gone")));

    // A damaged file is an empty store, and the next change writes a sound one.
    for (const QByteArray& bytes :
         {QByteArray("{\"MD5Key\": \"trunc"), QByteArray("[1, 2]"), QByteArray("{\"k\": 5}")}) {
        // The three contents fail differently: JSON cut off in a string, an array where an object
        // belongs, and an object whose value is a number.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        FileCredentialStore damaged(path);
        EXPECT_FALSE(damaged.contains(QStringLiteral("MD5Key"))) << bytes.constData();
        EXPECT_FALSE(damaged.contains(QStringLiteral("k"))) << bytes.constData();
        EXPECT_TRUE(damaged.setSecret(QStringLiteral("k"), QStringLiteral("v")));
        EXPECT_EQ(FileCredentialStore(path).secret(QStringLiteral("k")), QStringLiteral("v"));
    }
}

TEST(CredentialStore, TheStoreInUseIsChosenThroughTheInterface)
{
    QTemporaryDir dir;
    auto chosen = std::make_unique<FileCredentialStore>(dir.filePath(QStringLiteral("chosen.json")));
    // The raw pointer is taken before the move, because afterwards the shared slot owns the store
    // and the local pointer is empty.
    CredentialStore* expected = chosen.get();
    CredentialStore::setShared(std::move(chosen));
    EXPECT_EQ(&CredentialStore::shared(), expected);
    CredentialStore::shared().setSecret(QStringLiteral("key"), QStringLiteral("value"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("chosen.json"))));

    // Without a choice: no Secret Service answers here (no session bus), so the file in the
    // data folder.
    CredentialStore::setShared(nullptr);
    EXPECT_FALSE(SecretServiceCredentialStore::isAvailable());
    auto* fallback = dynamic_cast<FileCredentialStore*>(&CredentialStore::shared());
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(fallback->filePath().endsWith(QStringLiteral("/credentials.json")));
    // The value went into chosen.json, so finding it here would mean that the two files had been
    // mixed up.
    EXPECT_TRUE(fallback->secret(QStringLiteral("key")).isNull());

    // Sets a file store outright, so later users of the shared store do not go through the choice
    // again.
    CredentialStore::setShared(std::make_unique<FileCredentialStore>());
}

TEST(CredentialStore, SecretServiceBackendKeepsSecretsInTheDesktopKeyring)
{
    if (!testsupport::PrivateBus::isInstalled()
        || QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty())
        GTEST_SKIP() << "dbus-daemon or gnome-keyring-daemon is not installed";
    testsupport::PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    const QByteArray previousBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // This has to come before the daemon starts, since a child process inherits the environment
    // and finds the private bus through it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address.toUtf8());

    // A keyring of its own in the test's home, unlocked with a password on its input.
    QProcess keyring;
    keyring.start(QStringLiteral("gnome-keyring-daemon"),
                  {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    ASSERT_TRUE(keyring.waitForStarted(5000));
    keyring.write("keyring-test-password");
    // Closing the channel gives the daemon the end of its input, which completes the password.
    keyring.closeWriteChannel();
    QDBusConnection probe = QDBusConnection::connectToBus(bus.address, QStringLiteral("keyring-probe"));
    // A started process is not yet a ready service, so the test waits until the name appears on
    // the bus before it makes a store.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return probe.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value(); },
        10000));

    {
        SecretServiceCredentialStore store;
        EXPECT_TRUE(store.secret(QStringLiteral("MD5Key")).isNull());
        EXPECT_TRUE(store.setSecret(QStringLiteral("MD5Key"), QStringLiteral("secret-value")));
        store.setDefaultSecret(QStringLiteral("MD5Key"), QStringLiteral("other"));
        store.setSecret(QStringLiteral("gone"), QStringLiteral("x"));
        store.removeSecret(QStringLiteral("gone"));
    }
    SecretServiceCredentialStore again; // nothing cached: read from the keyring
    EXPECT_EQ(again.secret(QStringLiteral("MD5Key")), QStringLiteral("secret-value"));
    EXPECT_FALSE(again.contains(QStringLiteral("gone")));
    again.removeSecret(QStringLiteral("MD5Key"));
    // A third store sees the removal, so it reached the keyring and not just the object that made
    // it.
    EXPECT_FALSE(SecretServiceCredentialStore().contains(QStringLiteral("MD5Key")));

    QDBusConnection::disconnectFromBus(QStringLiteral("keyring-probe"));
    keyring.terminate();
    keyring.waitForFinished(5000);
    qputenv("DBUS_SESSION_BUS_ADDRESS", previousBus);
}
