#pragma once

#include <QProcess>
#include <QString>

namespace testsupport {

// A session bus of its own for one test: a dbus-daemon that lives as long as this object.
// address is empty when the daemon could not be started.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();

    static bool isInstalled();
    QString address;

private:
    QProcess m_daemon;
};

} // namespace testsupport
