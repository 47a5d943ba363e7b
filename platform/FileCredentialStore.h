#pragma once

#include "platform/CredentialStore.h"

#include <QHash>

namespace platform {

// Secrets in a JSON file that only its owner may read or write, replaced whole on every
// change. A missing or unreadable file is an empty store.
class FileCredentialStore : public CredentialStore {
public:
    // The file "credentials.json" in the application's data folder, unless a path is given.
    explicit FileCredentialStore(const QString& path = {});

    QString filePath() const { return m_path; }

    QString secret(const QString& key) const override;
    bool contains(const QString& key) const override;
    bool setSecret(const QString& key, const QString& value) override;
    void removeSecret(const QString& key) override;

private:
    void load();
    bool save() const;

    QString m_path;
    QHash<QString, QString> m_values;
};

} // namespace platform
