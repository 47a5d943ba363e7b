#pragma once

#include <memory>
#include <string>

#include "CAudioCodec.h"
#include "CAudioFrameDecoder.h"

namespace rtsp {

// G.722.1 at 7 kHz over the codec module's "siren" decoder (libavcodec's) (14 regions of 20
// coefficients, 16 rate-control possibilities, 320 samples per 20 ms frame), which
// takes its bit budget from the packet size: each frame goes in as one packet of
// bit rate / 400 bytes.
class CG7221Codec : public CAudioCodec {
public:
    CG7221Codec(int mode, int bandwidth, int bitRate, int clockRate, const std::string& name);
    ~CG7221Codec() override;

    // Whether the codec module loads and has the decoder.
    static bool IsAvailable();

    // Takes the decimal number after "bitrate" and one separator as the bit rate;
    // returns it, or 0 when the word is absent.
    int SetParameter(const char* text) override;
    bool Open() override;
    void Close() override;
    bool IsOpen() override;
    // Decodes every whole frame of the input; a frame the decoder refuses is left
    // out. False when no frame was decoded.
    bool Decode(const uint8_t* in, int length, int16_t* out, int* outLength) override;

    int FrameBytes() const { return m_nBitRate / 400; }

    int m_nBandwidth;
    int m_nBitRate;
    int m_nClockRate;
    std::string m_strName;

private:
    std::unique_ptr<CAudioFrameDecoder> m_decoder;
};

}  // namespace rtsp
