#pragma once

#include <QSettings>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace platform {

// The user's stored defaults over QSettings, with a registration domain that is consulted
// for keys the user has not stored and is never persisted. Only plain values are stored (texts,
// text lists, byte arrays, Booleans and numbers): QSettings writes anything else as a QDataStream
// of a QVariant, which its reader follows without a nesting limit. A file that holds such a value
// or is far larger than defaults grow is set aside before QSettings reads it.
class UserDefaults {
public:
    static UserDefaults& standardUserDefaults();
    // Defaults kept in the file (the standard ones in the data folder's "defaults.ini").
    explicit UserDefaults(const QString& fileName);

    QVariant objectForKey(const QString& key) const;
    QString stringForKey(const QString& key) const;
    bool boolForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;

    // An invalid value removes the key; a value that is not plain is refused (reported).
    void setObject(const QVariant& value, const QString& key);
    void removeObjectForKey(const QString& key);
    void registerDefaults(const QVariantMap& defaults);
    bool synchronize();

    // True when the user's stored domain (not the registration domain) holds the key.
    bool hasStoredValue(const QString& key) const;

    QString fileName() const;

    static bool isPlainValue(const QVariant& value);
    // Whether QSettings can read the file's text without decoding a QDataStream value.
    static bool isPlainSettingsText(QByteArrayView text);
    static constexpr qint64 MaxFileSize = 1024 * 1024;

private:
    std::unique_ptr<QSettings> m_settings;
    QVariantMap m_registered;
};

} // namespace platform
