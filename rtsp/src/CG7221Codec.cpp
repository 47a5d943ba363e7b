/*
 * Decodes G.722.1 frames to 16-bit samples through a decoder that Open gets from the codec module.
 * SetParameter can change the bit rate, which Open checks and which also fixes the frame size
 * Decode cuts the input into. Close drops the decoder, and until the next Open Decode returns
 * false.
 */
#include "CG7221Codec.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCodecModule.h"
#include "CLog.h"

namespace rtsp {

namespace g7221_detail {
const char* const kModule = "src/G7221Codec";

int16_t ToSample(float value)
{
    // A value of 1.0 scales to 32768, one above the range, so the limits are applied before the
    // cast.
    float scaled = std::nearbyint(value * 32768.0f);
    if (scaled > 32767.0f) return 32767;
    if (scaled < -32768.0f) return -32768;
    return static_cast<int16_t>(scaled);
}
}  // namespace g7221_detail

CG7221Codec::CG7221Codec(int mode, int bandwidth, int bitRate, int clockRate, const std::string& name)
    : CAudioCodec(mode), m_nBandwidth(bandwidth), m_nBitRate(bitRate), m_nClockRate(clockRate), m_strName(name)
{
}

CG7221Codec::~CG7221Codec() { CG7221Codec::Close(); }

bool CG7221Codec::IsAvailable()
{
    CCodecModule* codecs = CCodecModule::Get();
    return codecs && codecs->HasSiren();
}

int CG7221Codec::SetParameter(const char* text)
{
    const char* word = text ? strstr(text, "bitrate") : nullptr;
    // Seven letters and one separator come before the number: "bitrate=24000" is read from offset
    // 8.
    if (!word || strlen(word) < 8) return 0;
    int value = atoi(word + 8);
    if (value > 0) m_nBitRate = value;
    return value;
}

bool CG7221Codec::IsOpen() { return m_decoder != nullptr; }

bool CG7221Codec::Open()
{
    using namespace g7221_detail;
    if (m_decoder) {
        RTSP_LOG(CLog::LEVEL_ERROR, kModule, "already opened.");
        return false;
    }
    // Multiples of 800 divide evenly by 400: 24000 gives frames of 60 bytes.
    if (m_nBitRate < 16000 || m_nBitRate > 48000 || m_nBitRate % 800 != 0) {
        printf("codec: Error. bit-rate must be multiple of 800 between 16000 and 48000\n");
        return false;
    }
    // The decoder knows the 7 kHz form only: 16 kHz sampling, 320-sample frames.
    if (m_nBandwidth != 7000) return false;
    CCodecModule* codecs = CCodecModule::Get();
    m_decoder = codecs ? codecs->CreateSiren(16000) : nullptr;
    if (!m_decoder) return false;
    MakeFrameBuffer();
    SetOpen(true);
    return true;
}

void CG7221Codec::Close()
{
    m_decoder.reset();
    SetOpen(false);
}

bool CG7221Codec::Decode(const uint8_t* in, int length, int16_t* out, int* outLength)
{
    if (!m_decoder || !in || !out || !outLength) return false;
    const int frameBytes = FrameBytes();
    // The caller passes the buffer size in bytes and gets back the bytes written; samples beyond
    // it are dropped while the decoder is still drained.
    int capacity = *outLength / 2;  // in samples
    int produced = 0;
    for (int offset = 0; frameBytes > 0 && length - offset >= frameBytes; offset += frameBytes) {
        if (!m_decoder->Send(in + offset, frameBytes)) continue;
        const float* samples = nullptr;
        int count = 0;
        while (m_decoder->Receive(samples, count)) {
            for (int i = 0; i < count && produced < capacity; ++i)
                out[produced++] = g7221_detail::ToSample(samples[i]);
        }
    }
    *outLength = produced * 2;
    return produced > 0;
}

}  // namespace rtsp
