/*
 * Runs the helper script as a child process, learns its port from the line it prints and builds
 * stream addresses from that. The constructor blocks until the line is there, the helper has
 * exited or 30 seconds are over.
 */
#include "tests/support/RtspHelperServer.h"

#include "tests/support/TestHelpers.h"

namespace testsupport {

RtspHelperServer::RtspHelperServer(const QStringList& serveArguments)
{
    // Errors go straight to the test's own error output, so they cannot mix with the port line.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    QStringList{QStringLiteral(CITYMEDIA_RTSP_HELPER_SCRIPT), QStringLiteral("serve")}
                        + serveArguments);
    // The helper prints "port N" once it listens.
    waitUntil(
        [this] {
            // Output may come in pieces; waiting for the line's end avoids reading half a number.
            m_output += m_process.readAllStandardOutput();
            return m_output.contains('\n') || m_process.state() == QProcess::NotRunning;
        },
        30000);
    // "port 8554" gives 8554; other output leaves the port 0.
    if (m_output.startsWith("port "))
        m_port = m_output.mid(5).trimmed().toInt();
}

RtspHelperServer::~RtspHelperServer()
{
    m_process.kill();
    m_process.waitForFinished();
}

QString RtspHelperServer::url(const QString& mount) const
{
    return QStringLiteral("rtsp://127.0.0.1:%1/%2").arg(m_port).arg(mount);
}

} // namespace testsupport
