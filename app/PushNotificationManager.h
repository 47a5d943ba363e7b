#pragma once

#include <QByteArray>
#include <QString>

// Keeps the device's push token as text and registers it, with the user's mobile number and
// the client's identity, with the platform server. Nothing hands it the token today (the
// application delegate gives the token only to the push service), so a registration sends
// nothing until saveDeviceToken() is called.
class PushNotificationManager {
public:
    static PushNotificationManager& shareInstance();

    // The token as lower-case hexadecimal text without separators.
    QString deviceToken() const { return m_deviceToken; }
    void saveDeviceToken(const QByteArray& token);

    // Sends the registration when a token is stored; its outcome is ignored.
    void registerDeviceTokenToProvider();
    void notificationsFromProvider() {}

private:
    PushNotificationManager() = default;
    QString m_deviceToken;
};
