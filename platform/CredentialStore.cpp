#include "platform/CredentialStore.h"

#include "platform/Logging.h"
#include "platform/Paths.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#ifdef HAVE_LIBSECRET
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")
#endif

namespace platform {

namespace {

#ifdef HAVE_LIBSECRET
const SecretSchema* schema()
{
    static const SecretSchema s = {
        "org.citymedia.Credential", SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}
#endif

bool secretServiceAvailable()
{
#ifdef HAVE_LIBSECRET
    if (qEnvironmentVariableIsSet("CITYMEDIA_NO_SECRET_SERVICE"))
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
#else
    return false;
#endif
}

} // namespace

CredentialStore& CredentialStore::shared()
{
    static CredentialStore store;
    return store;
}

CredentialStore::CredentialStore()
    : m_secretService(secretServiceAvailable())
{
    if (!m_secretService)
        loadFile();
}

QString CredentialStore::filePath() const
{
    return Paths::dataDirectory() + QStringLiteral("/credentials.json");
}

bool CredentialStore::loadFile()
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject obj = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = obj.begin(); it != obj.end(); ++it)
        m_cache.insert(it.key(), it.value().toString());
    return true;
}

bool CredentialStore::saveFile() const
{
    QJsonObject obj;
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
        obj.insert(it.key(), it.value());
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(obj).toJson(QJsonDocument::Compact));
    if (!file.commit()) {
        qCWarning(lcPlatform) << "credential store could not be written";
        return false;
    }
    QFile::setPermissions(filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

QString CredentialStore::secret(const QString& key) const
{
    if (m_cache.contains(key) || !m_secretService)
        return m_cache.value(key);
#ifdef HAVE_LIBSECRET
    gchar* value = secret_password_lookup_sync(schema(), nullptr, nullptr, "key", key.toUtf8().constData(), nullptr);
    if (value) {
        const QString result = QString::fromUtf8(value);
        secret_password_free(value);
        m_cache.insert(key, result);
        return result;
    }
#endif
    return {};
}

bool CredentialStore::contains(const QString& key) const
{
    return m_cache.contains(key) || (m_secretService && !secret(key).isNull());
}

bool CredentialStore::setSecret(const QString& key, const QString& value)
{
    m_cache.insert(key, value);
#ifdef HAVE_LIBSECRET
    if (m_secretService) {
        const QByteArray label = "citymedia " + key.toUtf8();
        return secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.constData(),
                                          value.toUtf8().constData(), nullptr, nullptr,
                                          "key", key.toUtf8().constData(), nullptr);
    }
#endif
    return saveFile();
}

void CredentialStore::removeSecret(const QString& key)
{
    m_cache.remove(key);
#ifdef HAVE_LIBSECRET
    if (m_secretService) {
        secret_password_clear_sync(schema(), nullptr, nullptr, "key", key.toUtf8().constData(), nullptr);
        return;
    }
#endif
    saveFile();
}

void CredentialStore::setDefaultSecret(const QString& key, const QString& value)
{
    if (!contains(key))
        setSecret(key, value);
}

} // namespace platform
