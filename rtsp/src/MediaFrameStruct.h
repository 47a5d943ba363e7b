#pragma once

#include <cstdint>
#include <vector>

namespace rtsp {

// One encoded frame handed to the session's recorder.
struct MediaFrameStruct {
    int32_t nStreamId = 0;
    uint32_t nCodec = 0;  // four ASCII letters, first letter in the lowest byte
    uint32_t nTimestamp = 0;
    int32_t nLen = 0;
    std::vector<uint8_t> data;
};

}  // namespace rtsp
