#pragma once

#include <QString>
#include <memory>

namespace platform {

// Protected storage for secrets (passwords, signing keys, service keys), one interface with a
// backend per file: the desktop's Secret Service (SecretServiceCredentialStore) and a file only
// its owner can read (FileCredentialStore). Values never go to the console.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The store in use: the one given to setShared(), otherwise the Secret Service when one
    // answers on the session bus, otherwise the file in the data folder.
    static CredentialStore& shared();
    // Puts a store in use (tests choose their backend this way); nullptr returns to the choice
    // above.
    static void setShared(std::unique_ptr<CredentialStore> store);

    // A null text when the key has no value.
    virtual QString secret(const QString& key) const = 0;
    virtual bool contains(const QString& key) const;
    // False when the value could not be kept.
    virtual bool setSecret(const QString& key, const QString& value) = 0;
    virtual void removeSecret(const QString& key) = 0;

    // Stores value under key only when the store has nothing there yet (defaults from settings).
    void setDefaultSecret(const QString& key, const QString& value);
};

} // namespace platform
