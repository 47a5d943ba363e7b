#pragma once

#include "platform/CredentialStore.h"

#include <QHash>

namespace platform {

// Secrets in the desktop's Secret Service (libsecret), one item per key under the schema
// "org.citymedia.Credential"; values read once are kept in memory for the run.
class SecretServiceCredentialStore : public CredentialStore {
public:
    // Whether a Secret Service answers on the session bus (never, in a build without libsecret).
    static bool isAvailable();

    QString secret(const QString& key) const override;
    bool setSecret(const QString& key, const QString& value) override;
    void removeSecret(const QString& key) override;

private:
    mutable QHash<QString, QString> m_cache;
};

} // namespace platform
