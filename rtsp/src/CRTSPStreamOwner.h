#pragma once

#include <cstdint>
#include <memory>

#include "MediaFrameStruct.h"

namespace rtsp {

// What a media stream calls on the session that owns it.
class CRTSPStreamOwner {
public:
    virtual ~CRTSPStreamOwner() = default;

    // A stream's report, such as "RecvBytes" with the byte count of a closed window.
    virtual void PostSysMsg(int type, int32_t streamId, const char* name, const char* text) = 0;
    // Milliseconds of media played since the stream's base time.
    virtual void OnPlayPosition(uint32_t elapsedMs) = 0;
    // An encoded frame for the recording file.
    virtual void AddRecordFrame(std::unique_ptr<MediaFrameStruct> frame) = 0;
};

}  // namespace rtsp
