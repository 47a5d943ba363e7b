#pragma once

#include <QString>

namespace platform {

// The device: a vendor identifier made once and kept, and the system version (a setting).
class Device {
public:
    static Device& currentDevice();

    // Upper-case UUID text with hyphens, stable for this user's data folder.
    QString identifierForVendor() const;
    // 40 lowercase hexadecimal characters (the SHA-1 of the vendor identifier), as stable as it.
    QString uniqueDeviceIdentifier() const;

    // The system version the application reports ("9.0" unless the setting
    // "platform/systemVersion" or the environment variable CITYMEDIA_SYSTEM_VERSION says else).
    QString systemVersion() const;

    QString model() const { return QStringLiteral("Desktop"); }

private:
    Device() = default;
};

} // namespace platform
