#pragma once

namespace rtsp {

class CRTSPClientStream;

// The session's record of one stream, passed back with every picture and PCM callback.
struct RTSPStreamInfo {
    CRTSPClientStream* pStream = nullptr;
    void* pReserved = nullptr;  // stays null
    void* pUser = nullptr;      // the owner's user pointer
};

}  // namespace rtsp
