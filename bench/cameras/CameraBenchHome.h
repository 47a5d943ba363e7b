#pragma once

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

// A home of its own for a camera benchmark, made before the application object: empty
// configuration, data and cache folders, no session bus, the offscreen platform.
class CameraBenchHome {
public:
    CameraBenchHome()
    {
        const QByteArray root = m_home.path().toUtf8();
        for (const char* sub : {"config", "data", "cache"})
            QDir().mkpath(m_home.path() + QLatin1Char('/') + QLatin1String(sub));
        qputenv("HOME", root);
        qputenv("XDG_CONFIG_HOME", root + "/config");
        qputenv("XDG_DATA_HOME", root + "/data");
        qputenv("XDG_CACHE_HOME", root + "/cache");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent-citymedia-bench-bus");
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    CameraBenchHome(const CameraBenchHome&) = delete;
    CameraBenchHome& operator=(const CameraBenchHome&) = delete;

private:
    QTemporaryDir m_home;
};
