#pragma once

class VRTMorrickRTSPClient;

// Hears whether the client's stream plays.
class VRTMorrickRTSPClientDelegate {
public:
    virtual ~VRTMorrickRTSPClientDelegate() = default;
    // On the main thread: true once the PLAY request was answered 200, false for every other
    // report of the session.
    virtual void RTSPClient(VRTMorrickRTSPClient* client, bool playStatus) = 0;
};
