/*
 * Runs dbus-daemon as a child process and takes the bus address from the first line it prints.
 */
#include "tests/support/PrivateBus.h"

#include <QStandardPaths>

namespace testsupport {

PrivateBus::PrivateBus()
{
    // With --nofork the daemon stays the process that QProcess started, so terminate reaches it.
    m_daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--print-address", "--nofork"});
    if (m_daemon.waitForStarted(3000) && m_daemon.waitForReadyRead(5000))
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    m_daemon.terminate();
    m_daemon.waitForFinished(3000);
}

bool PrivateBus::isInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty();
}

} // namespace testsupport
