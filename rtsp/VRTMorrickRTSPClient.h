#pragma once

#include "rtsp/RTSPClientIOS.h"
#include "rtsp/VRTMorrickRTSPClientDelegate.h"

#include "platform/WeakDelegate.h"

// The face that turns the session's reports into one play status for a delegate.
class VRTMorrickRTSPClient : public RTSPClientIOS {
    Q_OBJECT
public:
    explicit VRTMorrickRTSPClient(QObject* parent = nullptr);
    ~VRTMorrickRTSPClient() override;

    VRTMorrickRTSPClientDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(VRTMorrickRTSPClientDelegate* delegate) { m_delegate.set(delegate); }

    void OnRTSPClientNotify(const char* method, const char* code, const char* descr) override;

private:
    platform::WeakDelegate<VRTMorrickRTSPClientDelegate> m_delegate;
};
