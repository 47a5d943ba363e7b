#include "CG7221Codec.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CLog.h"

namespace rtsp {

namespace g7221_detail {
const char* const kModule = "src/G7221Codec";
const char* const kDecoderName = "siren";

int16_t ToSample(float value)
{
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

bool CG7221Codec::IsAvailable() { return avcodec_find_decoder_by_name(g7221_detail::kDecoderName) != nullptr; }

int CG7221Codec::SetParameter(const char* text)
{
    const char* word = text ? strstr(text, "bitrate") : nullptr;
    if (!word || strlen(word) < 8) return 0;
    int value = atoi(word + 8);
    if (value > 0) m_nBitRate = value;
    return value;
}

bool CG7221Codec::IsOpen() { return m_pContext != nullptr; }

bool CG7221Codec::Open()
{
    using namespace g7221_detail;
    if (m_pContext) {
        RTSP_LOG(CLog::LEVEL_ERROR, kModule, "already opened.");
        return false;
    }
    if (m_nBitRate < 16000 || m_nBitRate > 48000 || m_nBitRate % 800 != 0) {
        printf("codec: Error. bit-rate must be multiple of 800 between 16000 and 48000\n");
        return false;
    }
    // The decoder knows the 7 kHz form only: 16 kHz sampling, 320-sample frames.
    const AVCodec* codec = avcodec_find_decoder_by_name(kDecoderName);
    if (m_nBandwidth != 7000 || !codec) return false;
    m_pContext = avcodec_alloc_context3(codec);
    if (!m_pContext) return false;
    m_pContext->sample_rate = 16000;
    av_channel_layout_default(&m_pContext->ch_layout, 1);
    m_pPacket = av_packet_alloc();
    m_pFrame = av_frame_alloc();
    if (!m_pPacket || !m_pFrame || avcodec_open2(m_pContext, codec, nullptr) < 0) {
        Close();
        return false;
    }
    MakeFrameBuffer();
    SetOpen(true);
    return true;
}

void CG7221Codec::Close()
{
    avcodec_free_context(&m_pContext);
    av_packet_free(&m_pPacket);
    av_frame_free(&m_pFrame);
    SetOpen(false);
}

bool CG7221Codec::Decode(const uint8_t* in, int length, int16_t* out, int* outLength)
{
    if (!m_pContext || !in || !out || !outLength) return false;
    const int frameBytes = FrameBytes();
    int capacity = *outLength / 2;  // in samples
    int produced = 0;
    for (int offset = 0; frameBytes > 0 && length - offset >= frameBytes; offset += frameBytes) {
        m_pPacket->data = const_cast<uint8_t*>(in + offset);
        m_pPacket->size = frameBytes;
        int sent = avcodec_send_packet(m_pContext, m_pPacket);
        av_packet_unref(m_pPacket);
        if (sent < 0) continue;
        while (avcodec_receive_frame(m_pContext, m_pFrame) == 0) {
            const float* samples = reinterpret_cast<const float*>(m_pFrame->extended_data[0]);
            int count = m_pFrame->format == AV_SAMPLE_FMT_FLT ? m_pFrame->nb_samples : 0;
            for (int i = 0; i < count && produced < capacity; ++i)
                out[produced++] = g7221_detail::ToSample(samples[i]);
            av_frame_unref(m_pFrame);
        }
    }
    *outLength = produced * 2;
    return produced > 0;
}

}  // namespace rtsp
