#pragma once

#include <QSettings>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace platform {

// The user's stored defaults over QSettings, with a registration domain that is consulted
// for keys the user has not stored and is never persisted.
class UserDefaults {
public:
    static UserDefaults& standardUserDefaults();

    QVariant objectForKey(const QString& key) const;
    QString stringForKey(const QString& key) const;
    bool boolForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;

    void setObject(const QVariant& value, const QString& key);
    void removeObjectForKey(const QString& key);
    void registerDefaults(const QVariantMap& defaults);
    bool synchronize();

    // True when the user's stored domain (not the registration domain) holds the key.
    bool hasStoredValue(const QString& key) const;

    QString fileName() const;

private:
    UserDefaults();
    std::unique_ptr<QSettings> m_settings;
    QVariantMap m_registered;
};

} // namespace platform
