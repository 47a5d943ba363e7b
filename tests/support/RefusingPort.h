#pragma once

#include <QTcpSocket>

namespace testsupport {

// A loopback port that refuses every connection: bound, never listening, for as long as the
// object lives, so no server of a test running at the same time can take it over.
class RefusingPort {
public:
    RefusingPort();

    quint16 port() const { return m_socket.localPort(); }

private:
    QTcpSocket m_socket;
};

} // namespace testsupport
