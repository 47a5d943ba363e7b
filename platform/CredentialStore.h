#pragma once

#include <QHash>
#include <QString>

namespace platform {

// Protected storage for secrets (passwords, signing keys, service keys). Uses the desktop's
// Secret Service when one answers on the session bus, otherwise a file in the data folder that
// only its owner can read. Values never go to the console.
class CredentialStore {
public:
    static CredentialStore& shared();

    QString secret(const QString& key) const;
    bool contains(const QString& key) const;
    bool setSecret(const QString& key, const QString& value);
    void removeSecret(const QString& key);

    // Stores value under key only when the store has nothing there yet (defaults from settings).
    void setDefaultSecret(const QString& key, const QString& value);

    bool usesSecretService() const { return m_secretService; }
    QString filePath() const;

private:
    CredentialStore();
    bool loadFile();
    bool saveFile() const;

    bool m_secretService = false;
    mutable QHash<QString, QString> m_cache;
};

} // namespace platform
