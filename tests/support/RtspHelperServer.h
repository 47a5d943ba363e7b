#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

// The RTSP helper (tools/rtsp-helper, run by Debian's Python with GStreamer) serving mounts on a
// free loopback port for as long as the object lives, e.g. {"--mount", "red=h264+pcma:red"}.
class RtspHelperServer {
public:
    explicit RtspHelperServer(const QStringList& serveArguments);
    ~RtspHelperServer();

    // 0 when the helper did not start.
    int port() const { return m_port; }
    QString url(const QString& mount) const;

private:
    QProcess m_process;
    QByteArray m_output;
    int m_port = 0;
};

} // namespace testsupport
