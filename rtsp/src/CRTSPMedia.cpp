/*
 * Owns the sockets and the sender thread for outgoing media; a subclass supplies the work in
 * SendLoop.
 */
#include "CRTSPMedia.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <netinet/in.h>

namespace rtsp {

CRTSPMedia::~CRTSPMedia() { CRTSPMedia::Close(); }

bool CRTSPMedia::OpenSockets()
{
    if (m_bTCP) {
        m_nSocket = socket(AF_INET, SOCK_STREAM, 0);
        if (m_nSocket < 0) return false;
        fcntl(m_nSocket, F_SETFL, fcntl(m_nSocket, F_GETFL, 0) | O_NONBLOCK);
        int size = 1048576;
        setsockopt(m_nSocket, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
        size = 4194304;
        setsockopt(m_nSocket, SOL_SOCKET, SO_SNDBUF, &size, sizeof(size));
        return true;
    }
    m_nSocket = socket(AF_INET, SOCK_DGRAM, 0);
    m_nControlSocket = socket(AF_INET, SOCK_DGRAM, 0);
    return m_nSocket >= 0 && m_nControlSocket >= 0;
}

void CRTSPMedia::StartSend()
{
    // The exchange makes a second start do nothing. The flag stays set even if SendLoop returns by
    // itself, so StopSend must come before a restart.
    if (m_bSendRun.exchange(true)) return;
    m_hSendThread = std::thread([this] { SendLoop(); });
}

void CRTSPMedia::StopSend()
{
    m_bSendRun = false;
    if (m_hSendThread.joinable()) m_hSendThread.join();
}

void CRTSPMedia::Close()
{
    // The thread is joined before the sockets close, so SendLoop cannot use a closed descriptor.
    StopSend();
    if (m_nSocket >= 0) close(m_nSocket);
    if (m_nControlSocket >= 0) close(m_nControlSocket);
    m_nSocket = -1;
    m_nControlSocket = -1;
}

}  // namespace rtsp
