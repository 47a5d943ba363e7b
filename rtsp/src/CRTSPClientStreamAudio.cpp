/*
 * Turns each RTP audio packet into 16-bit PCM for the audio callback, using the codec that a
 * subclass supplies through MakeCapability. Open has to succeed first, since OnFrame drops
 * payloads while m_pCodec is empty. OnRTPPacket parses and checks a packet, then calls OnFrame
 * directly; that decodes into the reused buffer m_pcm, calls back and records the payload as it
 * arrived, undecoded.
 */
#include "CRTSPClientStreamAudio.h"

#include "CLog.h"
#include "RTSPDefs.h"

namespace rtsp {

namespace audio_stream_detail {
const char* const kModule = "src/RTSPClientStream";
constexpr int kPcmArea = 65536;
}  // namespace audio_stream_detail

CRTSPClientStreamAudio::CRTSPClientStreamAudio() { m_strMediaType = "audio"; }

CRTSPClientStreamAudio::~CRTSPClientStreamAudio() { CRTSPClientStreamAudio::Close(); }

bool CRTSPClientStreamAudio::Open()
{
    if (!CRTSPClientStream::Open()) return false;
    // A repeated Open keeps the codec that is already running.
    if (m_pCodec) return true;
    std::unique_ptr<CCodecCapability> capability = MakeCapability();
    std::unique_ptr<CCodec> codec = capability->CreateCodec(CCodec::MODE_DECODER);
    m_pCodec.reset(dynamic_cast<CAudioCodec*>(codec.release()));
    if (!m_pCodec) return false;
    // The fmtp text goes in before Open, so the codec opens with those settings.
    if (!m_strFmtp.empty()) m_pCodec->SetParameter(m_strFmtp.c_str());
    if (!m_pCodec->Open()) {
        m_pCodec.reset();
        return false;
    }
    return true;
}

void CRTSPClientStreamAudio::Close()
{
    CRTSPClientStream::Close();
    if (m_pCodec) m_pCodec->Close();
    m_pCodec.reset();
}

int CRTSPClientStreamAudio::OnRTPPacket(const uint8_t* bytes, int length)
{
    using namespace audio_stream_detail;
    if (m_rtp.Decode(bytes, length) <= 0) {
        RTSP_LOG(CLog::LEVEL_ERROR, kModule, " decode rtp packet error.");
        return PACKET_NOT_RTP;
    }
    // An expected type of -1 accepts every payload type.
    if (m_nPayloadType != -1 && m_rtp.m_nPayloadType != m_nPayloadType) {
        RTSP_LOG(CLog::LEVEL_WARNING, kModule, "payload is not corrected. pt = %d", m_rtp.m_nPayloadType);
        return PACKET_WRONG_PAYLOAD_TYPE;
    }
    CheckSequence(m_rtp.m_nSequence);
    OnFrame(1, m_rtp.Payload(), m_rtp.PayloadLength(), TimestampMs(m_rtp.m_nTimestamp), false);
    return PACKET_OK;
}

int CRTSPClientStreamAudio::PcmCapacity(int) const { return audio_stream_detail::kPcmArea; }

void CRTSPClientStreamAudio::OnFrame(uint32_t type, const uint8_t* bytes, int length, uint32_t timestamp, bool)
{
    if (!m_pCodec) return;
    int pcmLength = PcmCapacity(length);
    // m_pcm counts 16-bit samples but pcmLength counts bytes: 65536 bytes need 32768 samples, and
    // an odd length rounds up.
    if (m_pcm.size() * 2 < static_cast<size_t>(pcmLength)) m_pcm.resize(static_cast<size_t>(pcmLength + 1) / 2);
    if (!m_pCodec->Decode(bytes, length, m_pcm.data(), &pcmLength)) return;
    if (m_pfnAudioFrame)
        m_pfnAudioFrame(1, m_pCodec->m_nSampleRate, 16, reinterpret_cast<const uint8_t*>(m_pcm.data()), pcmLength,
                        timestamp, m_pInfo);
    RecordFrame(type, bytes, length, timestamp);
}

}  // namespace rtsp
