/*
 * Provides a lasting vendor identifier, a hash derived from it, and the reported system version.
 * The identifier is read from a file or made anew, then cached for the rest of the process.
 */
#include "platform/Device.h"

#include "platform/Paths.h"
#include "platform/UserDefaults.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

namespace platform {

Device& Device::currentDevice()
{
    static Device device;
    return device;
}

QString Device::identifierForVendor() const
{
    static QString cached;
    if (!cached.isEmpty())
        return cached;
    const QString path = Paths::dataDirectory() + QStringLiteral("/device-id");
    QFile in(path);
    if (in.open(QIODevice::ReadOnly)) {
        const QUuid stored = QUuid::fromString(QString::fromLatin1(in.readAll().trimmed()));
        // Text that does not parse as a UUID gives a null one, and a new identifier is made below.
        if (!stored.isNull())
            return cached = stored.toString(QUuid::WithoutBraces).toUpper();
    }
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // QSaveFile replaces the target only on commit, so an interrupted write leaves no half-written
    // identifier. If saving fails, the new identifier still serves this run.
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(made.toLatin1());
        out.commit();
    }
    return cached = made;
}

QString Device::uniqueDeviceIdentifier() const
{
    return QString::fromLatin1(
        QCryptographicHash::hash(identifierForVendor().toLatin1(), QCryptographicHash::Sha1).toHex());
}

QString Device::systemVersion() const
{
    // The environment wins over the setting; an empty value counts as unset in both.
    const QString fromEnv = qEnvironmentVariable("CITYMEDIA_SYSTEM_VERSION");
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QString setting = UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("platform/systemVersion"));
    return setting.isEmpty() ? QStringLiteral("9.0") : setting;
}

} // namespace platform
