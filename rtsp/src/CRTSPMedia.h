#pragma once

#include <atomic>
#include <thread>

namespace rtsp {

// Outgoing media of the publish direction: its sockets and its sender thread.
class CRTSPMedia {
public:
    CRTSPMedia() = default;
    virtual ~CRTSPMedia();
    CRTSPMedia(const CRTSPMedia&) = delete;
    CRTSPMedia& operator=(const CRTSPMedia&) = delete;

    // Over TCP one non-blocking stream socket (1 MiB receive, 4 MiB send buffer);
    // otherwise a media and a control datagram socket. True when every socket was made.
    virtual bool OpenSockets();
    // Runs SendLoop on a thread of its own until StopSend.
    virtual void StartSend();
    virtual void StopSend();
    virtual void Close();
    virtual void SendLoop() {}

    bool m_bTCP = false;
    int m_nSocket = -1;
    int m_nControlSocket = -1;
    std::atomic<bool> m_bSendRun{false};

private:
    std::thread m_hSendThread;
};

}  // namespace rtsp
