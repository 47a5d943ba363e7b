/*
 * Holds the PCM format, the frame buffer and the per-byte decoding loop that concrete audio codecs
 * build on; SetFormat must come before Open, which sizes the buffer from it.
 */
#include "CAudioCodec.h"

namespace rtsp {

bool CAudioCodec::Open()
{
    MakeFrameBuffer();
    SetOpen(true);
    return true;
}

void CAudioCodec::SetFormat(int samplesPerFrame, int channels, int sampleRate, int bits)
{
    m_nSamplesPerFrame = samplesPerFrame;
    m_nChannels = channels;
    m_nSampleRate = sampleRate;
    m_nBits = bits;
}

void CAudioCodec::MakeFrameBuffer()
{
    // 160 samples of 16 bits give 160 * 2 * 20 = 6400 bytes; an unset format gives an empty
    // buffer.
    int bytes = m_nSamplesPerFrame > 0 && m_nBits > 0 ? m_nSamplesPerFrame * (m_nBits / 8) * 20 : 0;
    m_frameBuffer.assign(static_cast<size_t>(bytes), 0);
}

bool CAudioCodec::DecodeEach(const uint8_t* in, int length, int16_t* out, int* outLength, int16_t (*decode)(uint8_t))
{
    if (!in || !out || !outLength || length < 0 || *outLength < 2 * length) return false;
    for (int i = 0; i < length; ++i) out[i] = decode(in[i]);
    *outLength = 2 * length;
    return true;
}

}  // namespace rtsp
