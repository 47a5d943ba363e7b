/*
 * Keeps secrets in a hash that is filled from a JSON file on construction and written back in full
 * when it changes. Reads are answered from memory, so a later change to the file by another
 * process is not seen.
 */
#include "platform/FileCredentialStore.h"

#include "platform/Logging.h"
#include "platform/Paths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace platform {

FileCredentialStore::FileCredentialStore(const QString& path)
    : m_path(path.isEmpty() ? Paths::dataDirectory() + QStringLiteral("/credentials.json") : path)
{
    load();
}

void FileCredentialStore::load()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Text that is not valid JSON, or is not an object, gives an empty object and so an empty
    // store.
    const QJsonObject obj = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (it.value().isString())
            m_values.insert(it.key(), it.value().toString());
    }
}

bool FileCredentialStore::save() const
{
    QJsonObject obj;
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        obj.insert(it.key(), it.value());
    // QSaveFile writes beside the target and replaces it on commit, so a failed write leaves the
    // old file whole.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set before the secrets are written, not after.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(obj).toJson(QJsonDocument::Compact));
    if (!file.commit()) {
        qCWarning(lcPlatform) << "credential store could not be written";
        return false;
    }
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

QString FileCredentialStore::secret(const QString& key) const
{
    return m_values.value(key);
}

bool FileCredentialStore::contains(const QString& key) const
{
    return m_values.contains(key);
}

bool FileCredentialStore::setSecret(const QString& key, const QString& value)
{
    m_values.insert(key, value);
    return save();
}

void FileCredentialStore::removeSecret(const QString& key)
{
    // A key that was not there leaves the file untouched.
    if (m_values.remove(key))
        save();
}

} // namespace platform
