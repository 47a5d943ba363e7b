#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace rtsp {

// An H.264 decoder of the codec module (CCodecModule): Annex B units in, YUV pictures out.
class CVideoDecoder {
public:
    // A decoded picture; the planes belong to the decoder (or to the copy).
    struct Picture {
        int width = 0;
        int height = 0;
        int format = -1;  // the decoding library's pixel format
        bool planar420 = false;  // I420, of limited or full range
        uint8_t* planes[3] = {};
        int lineSizes[3] = {};
        virtual ~Picture() = default;
    };

    virtual ~CVideoDecoder() = default;

    // Sends one unit (followed by the library's input padding); false when it was refused.
    virtual bool Send(const uint8_t* unit, int length) = 0;
    // The next picture the units sent so far give, valid until the next call; null when none.
    virtual const Picture* Receive() = 0;
    // Keeps the picture received last as the last picture (a reference, no copy).
    virtual void KeepLast() = 0;
    // Another reference to the last picture; null when there is none.
    virtual std::unique_ptr<Picture> CloneLast() = 0;
    // The picture received last as RGB24 rows of width * 3 bytes, BT.601 of limited range unless
    // the stream says full range; rgb grows as needed. False when it cannot be converted.
    virtual bool ReceivedToRGB(std::vector<uint8_t>& rgb) = 0;
    // Any picture as RGB24 rows of width * 3 bytes, by the library's default conversion.
    virtual bool ToRGB(const Picture& picture, uint8_t* rgb) = 0;
};

}  // namespace rtsp
