#pragma once

#include <cstdint>
#include <vector>

#include "CCodec.h"

namespace rtsp {

// An audio codec with its PCM format. Decoding turns one payload into signed
// 16-bit samples in the machine's byte order.
class CAudioCodec : public CCodec {
public:
    explicit CAudioCodec(int mode) : CCodec(mode) {}

    int SetParameter(const char*) override { return 0; }
    // Prepares a frame buffer of samples per frame x bytes per sample x 20.
    bool Open() override;

    void SetFormat(int samplesPerFrame, int channels, int sampleRate, int bits);
    // Decodes length bytes into out; outLength offers its size in bytes and returns
    // the PCM length. False when nothing was decoded.
    virtual bool Decode(const uint8_t* in, int length, int16_t* out, int* outLength) = 0;

    int m_nSamplesPerFrame = 0;
    int m_nChannels = 0;
    int m_nSampleRate = 0;
    int m_nBits = 0;

protected:
    void MakeFrameBuffer();
    // One 16-bit sample per input byte; fails when out cannot hold them all.
    static bool DecodeEach(const uint8_t* in, int length, int16_t* out, int* outLength, int16_t (*decode)(uint8_t));

    std::vector<uint8_t> m_frameBuffer;
};

}  // namespace rtsp
