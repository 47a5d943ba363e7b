/*
 * Keeps secrets in the Secret Service with an in-memory cache in front of it. Reads try the cache
 * first and fill it from the service, while writes must succeed in the service before they are
 * cached. In a build without libsecret nothing fills the cache, so reads give an empty string and
 * writes return false.
 */
#include "platform/SecretServiceCredentialStore.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#ifdef HAVE_LIBSECRET
#include "platform/SecretLibrary.h"
#endif

namespace platform {

#ifdef HAVE_LIBSECRET
namespace {

const SecretSchema* credentialSchema()
{
    // The attribute name must match the "key" passed to each call below, and the null name ends
    // the list. Items stored under another schema name or attribute would no longer be found.
    static const SecretSchema s = {"org.citymedia.Credential",
                                   SECRET_SCHEMA_NONE,
                                   {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                   0,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr,
                                   nullptr};
    return &s;
}

} // namespace
#endif

bool SecretServiceCredentialStore::isAvailable()
{
#ifdef HAVE_LIBSECRET
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The library comes last, so it is opened only once the service is known to be registered.
    return bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value()
        && SecretLibrary::shared();
#else
    return false;
#endif
}

QString SecretServiceCredentialStore::secret(const QString& key) const
{
    if (const auto it = m_cache.constFind(key); it != m_cache.constEnd())
        return it.value();
#ifdef HAVE_LIBSECRET
    const SecretLibrary* library = SecretLibrary::shared();
    // The null error argument makes a failed lookup look like a missing key. The temporary from
    // toUtf8() lives until the whole expression ends, which covers this synchronous call.
    gchar* value = library ? library->lookup(credentialSchema(), nullptr, nullptr, "key", key.toUtf8().constData(),
                                             nullptr)
                           : nullptr;
    if (value) {
        const QString result = QString::fromUtf8(value);
        // The caller owns the returned string, and it must go back through libsecret's own free
        // function after being copied.
        library->free(value);
        m_cache.insert(key, result);
        return result;
    }
#endif
    // A miss is not cached, so the next call asks the service again.
    return {};
}

bool SecretServiceCredentialStore::setSecret(const QString& key, const QString& value)
{
#ifdef HAVE_LIBSECRET
    const SecretLibrary* library = SecretLibrary::shared();
    const QByteArray label = "citymedia " + key.toUtf8();
    if (!library
        || !library->store(credentialSchema(), SECRET_COLLECTION_DEFAULT, label.constData(), value.toUtf8().constData(),
                           nullptr, nullptr, "key", key.toUtf8().constData(), nullptr))
        return false;
    m_cache.insert(key, value);
    return true;
#else
    Q_UNUSED(key);
    Q_UNUSED(value);
    return false;
#endif
}

void SecretServiceCredentialStore::removeSecret(const QString& key)
{
    // The cached copy goes first, whether or not the service can be reached.
    m_cache.remove(key);
#ifdef HAVE_LIBSECRET
    if (const SecretLibrary* library = SecretLibrary::shared())
        library->clear(credentialSchema(), nullptr, nullptr, "key", key.toUtf8().constData(), nullptr);
#endif
}

} // namespace platform
