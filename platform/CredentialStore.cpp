/*
 * Chooses one credential backend on first use and builds contains() and setDefaultSecret() on the
 * virtual calls of that backend. The lock covers choosing and replacing the store, not the calls
 * then made on it.
 */
#include "platform/CredentialStore.h"

#include "platform/FileCredentialStore.h"
#include "platform/SecretServiceCredentialStore.h"

#include <mutex>

namespace platform {

namespace {

std::mutex credentialStoreLock;

std::unique_ptr<CredentialStore>& credentialStoreInUse()
{
    static std::unique_ptr<CredentialStore> store;
    return store;
}

} // namespace

CredentialStore& CredentialStore::shared()
{
    const std::lock_guard lock(credentialStoreLock);
    std::unique_ptr<CredentialStore>& store = credentialStoreInUse();
    if (!store) {
        if (SecretServiceCredentialStore::isAvailable())
            store = std::make_unique<SecretServiceCredentialStore>();
        else
            store = std::make_unique<FileCredentialStore>();
    }
    return *store;
}

// Replacing destroys the previous store, so a reference from shared() must not be kept across this
// call.
void CredentialStore::setShared(std::unique_ptr<CredentialStore> store)
{
    const std::lock_guard lock(credentialStoreLock);
    credentialStoreInUse() = std::move(store);
}

bool CredentialStore::contains(const QString& key) const
{
    // An empty but non-null text counts as a stored value.
    return !secret(key).isNull();
}

void CredentialStore::setDefaultSecret(const QString& key, const QString& value)
{
    if (!contains(key))
        setSecret(key, value);
}

} // namespace platform
