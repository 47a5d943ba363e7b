#include "tests/support/RefusingPort.h"

namespace testsupport {

RefusingPort::RefusingPort()
{
    // Without address reuse no other socket can bind the port while this one holds it.
    m_socket.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress);
}

} // namespace testsupport
