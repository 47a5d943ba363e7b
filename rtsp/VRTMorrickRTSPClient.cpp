/*
 * Reduces each session report to one play flag and hands it, through dispatchForSession, to the
 * delegate set at that moment, if there is one.
 */
#include "rtsp/VRTMorrickRTSPClient.h"

#include "rtsp/RtspLogging.h"

#include <cstring>

VRTMorrickRTSPClient::VRTMorrickRTSPClient(QObject* parent)
    : RTSPClientIOS(parent)
{
}

VRTMorrickRTSPClient::~VRTMorrickRTSPClient()
{
    // No session may call the override while this part of the object goes.
    Destroy();
}

void VRTMorrickRTSPClient::OnRTSPClientNotify(const char* method, const char* code, const char* descr)
{
    qCInfo(lcRtsp, "%s, %s, %s", method, code, descr ? descr : "(null)");
    // Worked out before dispatching, so the lambda carries a bool and not the caller's char
    // pointers. A null method or code gives false.
    const bool playing = method && code && strcmp(method, "PLAY") == 0 && strcmp(code, "200") == 0;
    dispatchForSession([this, playing] {
        if (VRTMorrickRTSPClientDelegate* delegate = m_delegate.get())
            delegate->RTSPClient(this, playing);
    });
}
