#include "CRTSPClientStreamH264.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <cstdio>
#include <cstring>

#include "CJpegCompress.h"
#include "CLog.h"
#include "RTSPDefs.h"
#include "TextUtil.h"
#include "YUVToRGB.h"

namespace rtsp {

namespace h264_detail {
const char* const kModule = "src/RTSPClientStreamH264";
const uint8_t kStartCode[4] = {0, 0, 0, 1};
constexpr int kNalIdr = 5, kNalSps = 7, kNalPps = 8, kNalStapA = 24, kNalFuA = 28;
constexpr int kMaxSingleSps = 511;  // with its start code
constexpr int kMaxSinglePps = 63;
constexpr int kFirstRelease = 8;    // processing starts at the 8th packet

// Decodes one base64 parameter set; false when it does not fit limit bytes.
bool DecodeSet(const char* text, int length, size_t limit, std::vector<uint8_t>& out)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(length / 4 + 1) * 3);
    int n = Base64Decode(bytes.data(), text, length);
    if (n <= 0 || static_cast<size_t>(n) > limit) return false;
    out.assign(bytes.begin(), bytes.begin() + n);
    return true;
}
}  // namespace h264_detail

CRTSPClientStreamH264::CRTSPClientStreamH264()
    : m_ring(static_cast<size_t>(kRingSlots) * kSlotSize), m_assembly(kAssemblySize)
{
    m_nClockRate = 90000;
    m_strMediaType = "video";
    m_nCodecFourCC = FourCC("H264");
}

CRTSPClientStreamH264::~CRTSPClientStreamH264() { CRTSPClientStreamH264::Close(); }

bool CRTSPClientStreamH264::Open()
{
    using namespace h264_detail;
    if (!CRTSPClientStream::Open()) return false;
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    m_pContext = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!m_pContext) {
        RTSP_LOG(CLog::LEVEL_WARNING, kModule, " allocate context error");
        Close();
        return false;
    }
    m_pContext->flags |= AV_CODEC_FLAG_LOW_DELAY;
    if (avcodec_open2(m_pContext, codec, nullptr) < 0) {
        avcodec_free_context(&m_pContext);
        RTSP_LOG(CLog::LEVEL_WARNING, kModule, " open avcodec error");
        Close();
        return false;
    }
    m_pPicture = av_frame_alloc();
    m_pLastPicture = av_frame_alloc();
    m_pPacket = av_packet_alloc();
    if (!m_pPicture || !m_pLastPicture || !m_pPacket) {
        RTSP_LOG(CLog::LEVEL_WARNING, kModule, " allocate frame error");
        Close();
        return false;
    }
    return true;
}

void CRTSPClientStreamH264::Close()
{
    CRTSPClientStream::Close();
    avcodec_free_context(&m_pContext);
    av_frame_free(&m_pPicture);
    av_packet_free(&m_pPacket);
    sws_freeContext(m_pScaler);
    m_pScaler = nullptr;
    m_lockPicture.Lock();
    av_frame_free(&m_pLastPicture);
    m_lockPicture.Unlock();
    std::vector<uint8_t>().swap(m_rgb);
}

void CRTSPClientStreamH264::SetFmtp(const char* text)
{
    const char* found = text ? strstr(text, "sprop-parameter-sets") : nullptr;
    if (found) {
        const char* eq = strchr(found, '=');
        if (!eq) return;  // malformed: nothing is kept
        const char* value = eq + 1;
        const char* end = value + strcspn(value, ";");
        const char* comma = static_cast<const char*>(memchr(value, ',', static_cast<size_t>(end - value)));
        if (comma) {
            std::vector<uint8_t> set;
            if (h264_detail::DecodeSet(value, static_cast<int>(comma - value), kSpsSize, set)) m_sps = set;
            if (h264_detail::DecodeSet(comma + 1, static_cast<int>(end - comma - 1), kPpsSize, set)) m_pps = set;
        }
    }
    CRTSPClientStream::SetFmtp(text);
}

int CRTSPClientStreamH264::OnRTPPacket(const uint8_t* bytes, int length)
{
    using namespace h264_detail;
    if (m_rtp.Decode(bytes, length) < 1) {
        RTSP_LOG(CLog::LEVEL_ERROR, kModule, " decode rtp packet error.");
        return PACKET_NOT_RTP;
    }
    if (length > kSlotSize) return PACKET_OK;
    int index = m_rtp.m_nSequence & (kRingSlots - 1);
    memcpy(m_ring.data() + static_cast<size_t>(index) * kSlotSize, bytes, static_cast<size_t>(length));
    m_slots[index].sequence = m_rtp.m_nSequence;
    m_slots[index].length = length;
    if (m_nRingCount == 0) {
        m_nReadIndex = index;
        m_nRingCount = 1;
        return PACKET_OK;
    }
    if (m_nRingCount < kFirstRelease) ++m_nRingCount;
    if (m_nRingCount < kFirstRelease) return PACKET_OK;

    Slot& slot = m_slots[m_nReadIndex];
    const uint8_t* stored = m_ring.data() + static_cast<size_t>(m_nReadIndex) * kSlotSize;
    m_nReadIndex = (m_nReadIndex + 1) % kRingSlots;
    if (slot.sequence < 0) return PACKET_OK;
    slot.sequence = -1;
    if (m_released.Decode(stored, slot.length) < 1) return PACKET_NOT_RTP;
    return Depacketise(m_released);
}

int CRTSPClientStreamH264::Depacketise(const RTPDataFrame& packet)
{
    using namespace h264_detail;
    if (m_nPayloadType != -1 && packet.m_nPayloadType != m_nPayloadType) {
        RTSP_LOG(CLog::LEVEL_WARNING, kModule, "payload is not corrected. pt = %d", packet.m_nPayloadType);
        return PACKET_WRONG_PAYLOAD_TYPE;
    }
    CheckSequence(packet.m_nSequence);
    const uint8_t* p = packet.Payload();
    int length = packet.PayloadLength();
    if (length < 1) return PACKET_OK;
    uint32_t timestamp = packet.m_nTimestamp;

    switch (p[0] & 0x1F) {
    case kNalFuA: {
        if (length < 2) return PACKET_OK;
        uint8_t fu = p[1];
        int type = fu & 0x1F;
        uint8_t header = static_cast<uint8_t>((p[0] & 0x60) | type);
        if (fu & 0x80) {
            if (type == kNalIdr && !m_sps.empty() && !m_pps.empty()) AppendParameterSets();
            if (!AppendStartCode() || !Append(&header, 1) || !Append(p + 2, length - 2)) return PACKET_LOST_UNIT;
            return PACKET_OK;
        }
        if (m_nAssemblyLen == 0 && (!AppendStartCode() || !Append(&header, 1))) return PACKET_LOST_UNIT;
        if (!Append(p + 2, length - 2)) return PACKET_LOST_UNIT;
        if (!(fu & 0x40)) return PACKET_OK;
        return CompleteUnit(type, timestamp);
    }
    case kNalStapA: {
        int result = PACKET_OK;
        for (int offset = 1; offset + 2 <= length;) {
            int size = (p[offset] << 8) | p[offset + 1];
            offset += 2;
            if (size > length - offset) break;
            const uint8_t* unit = p + offset;
            offset += size;
            if (size == 0) continue;
            int type = unit[0] & 0x1F;
            if (type == kNalSps) {
                if (size <= kSpsSize) m_sps.assign(unit, unit + size);
            } else if (type == kNalPps) {
                if (size <= kPpsSize) m_pps.assign(unit, unit + size);
            } else if (SingleUnit(unit, size, timestamp) != PACKET_OK) {
                // Slices and other units aggregated with the sets are units of their own.
                result = PACKET_LOST_UNIT;
            }
        }
        return result;
    }
    default:
        return SingleUnit(p, length, timestamp);
    }
}

int CRTSPClientStreamH264::SingleUnit(const uint8_t* nal, int length, uint32_t timestamp)
{
    int type = nal[0] & 0x1F;
    if (type == h264_detail::kNalIdr && !m_sps.empty() && !m_pps.empty()) AppendParameterSets();
    if (!AppendStartCode() || !Append(nal, length)) return PACKET_LOST_UNIT;
    return CompleteUnit(type, timestamp);
}

bool CRTSPClientStreamH264::Append(const uint8_t* bytes, int length)
{
    if (length > kAssemblySize - m_nAssemblyLen) {
        // A unit that outgrows the assembly buffer is dropped; wait for a key unit.
        DropUnit();
        m_bWaitKey = true;
        return false;
    }
    memcpy(m_assembly.data() + m_nAssemblyLen, bytes, static_cast<size_t>(length));
    m_nAssemblyLen += length;
    return true;
}

bool CRTSPClientStreamH264::AppendStartCode() { return Append(h264_detail::kStartCode, 4); }

void CRTSPClientStreamH264::AppendParameterSets()
{
    AppendStartCode();
    Append(m_sps.data(), static_cast<int>(m_sps.size()));
    AppendStartCode();
    Append(m_pps.data(), static_cast<int>(m_pps.size()));
    m_bKeyUnit = true;
}

void CRTSPClientStreamH264::DropUnit()
{
    m_nAssemblyLen = 0;
    m_bKeyUnit = false;
}

int CRTSPClientStreamH264::CompleteUnit(int type, uint32_t rtpTimestamp)
{
    using namespace h264_detail;
    if (m_nLostPackets > 0) {
        DropUnit();
        m_nLostPackets = 0;
        m_bWaitKey = true;
        RTSP_LOG(CLog::LEVEL_INFO, kModule, "lost packets");
        return PACKET_LOST_UNIT;
    }
    int n = m_nAssemblyLen;
    if (type == kNalPps) {
        if (n <= kMaxSinglePps) m_pps.assign(m_assembly.begin() + 4, m_assembly.begin() + n);
    } else if (type == kNalSps) {
        if (n <= kMaxSingleSps) m_sps.assign(m_assembly.begin() + 4, m_assembly.begin() + n);
    } else if (m_bKeyUnit || !m_bWaitKey) {
        m_bWaitKey = false;
        auto frame = std::make_unique<FrameInfo>();
        frame->nType = m_bKeyUnit ? 1 : 2;
        frame->nTimestamp = TimestampMs(rtpTimestamp);
        frame->data.assign(static_cast<size_t>(n) + kInputPadding, 0);
        memcpy(frame->data.data(), m_assembly.data(), static_cast<size_t>(n));
        frame->nLen = n;
        AddFrame(std::move(frame));
    }
    DropUnit();
    return PACKET_OK;
}

void CRTSPClientStreamH264::OnFrame(uint32_t type, const uint8_t* bytes, int length, uint32_t timestamp, bool behind)
{
    if (!m_pContext) return;
    m_pPacket->data = const_cast<uint8_t*>(bytes);
    m_pPacket->size = length;
    int sent = avcodec_send_packet(m_pContext, m_pPacket);
    av_packet_unref(m_pPacket);
    if (sent >= 0) {
        while (avcodec_receive_frame(m_pContext, m_pPicture) == 0) {
            const int width = m_pPicture->width, height = m_pPicture->height;
            m_lockPicture.Lock();
            const bool resized = width != m_nWidth || height != m_nHeight;
            m_nWidth = width;
            m_nHeight = height;
            av_frame_unref(m_pLastPicture);
            av_frame_ref(m_pLastPicture, m_pPicture);
            m_lockPicture.Unlock();
            if (resized) std::vector<uint8_t>().swap(m_rgb);
            if (m_pfnVideoFrame && !behind && ConvertPicture(m_pPicture)) {
                uint8_t* planes[3] = {m_rgb.data(), m_pPicture->data[1], m_pPicture->data[2]};
                const int lineSizes[3] = {m_pPicture->linesize[0], m_pPicture->linesize[1], m_pPicture->linesize[2]};
                m_pfnVideoFrame(width, height, lineSizes, planes, timestamp, m_pInfo);
            }
            av_frame_unref(m_pPicture);
        }
    }
    RecordFrame(type, bytes, length, timestamp);
}

void CRTSPClientStreamH264::PictureSize(int& width, int& height)
{
    m_lockPicture.Lock();
    width = m_nWidth;
    height = m_nHeight;
    m_lockPicture.Unlock();
}

void CRTSPClientStreamH264::SetPictureSize(int width, int height)
{
    m_lockPicture.Lock();
    m_nWidth = width;
    m_nHeight = height;
    m_lockPicture.Unlock();
}

bool CRTSPClientStreamH264::ConvertPicture(const AVFrame* picture)
{
    int width = picture->width, height = picture->height;
    if (width <= 0 || height <= 0) return false;
    SwsContext* scaler = sws_getCachedContext(m_pScaler, width, height, static_cast<AVPixelFormat>(picture->format),
                                              width, height, AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr,
                                              nullptr);
    if (!scaler) return false;
    m_pScaler = scaler;
    // BT.601; limited range unless the stream says full range.
    const int* coefficients = sws_getCoefficients(SWS_CS_ITU601);
    int srcRange = picture->color_range == AVCOL_RANGE_JPEG ? 1 : 0;
    sws_setColorspaceDetails(scaler, coefficients, srcRange, coefficients, 1, 0, 1 << 16, 1 << 16);
    size_t size = static_cast<size_t>(width) * height * 3;
    if (m_rgb.size() < size) m_rgb.resize(size);
    uint8_t* dst[4] = {m_rgb.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {width * 3, 0, 0, 0};
    return sws_scale(scaler, picture->data, picture->linesize, 0, height, dst, dstStride) == height;
}

int CRTSPClientStreamH264::Snap(const char* path)
{
    if (m_nState != 3 || !path) return 0;
    m_lockPicture.Lock();
    AVFrame* picture = m_pLastPicture && m_pLastPicture->data[0] ? av_frame_clone(m_pLastPicture) : nullptr;
    m_lockPicture.Unlock();
    if (!picture) return 0;

    int width = picture->width, height = picture->height;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    bool planar420 = picture->format == AV_PIX_FMT_YUV420P || picture->format == AV_PIX_FMT_YUVJ420P;
    if (planar420) {
        const uint8_t* planes[3] = {picture->data[0], picture->data[1], picture->data[2]};
        YUVToRGB(planes, picture->linesize, width, height, YUV_FORMAT_I420, rgb.data(), width * 3, false, 24);
    } else {
        SwsContext* scaler = sws_getContext(width, height, static_cast<AVPixelFormat>(picture->format), width, height,
                                            AV_PIX_FMT_RGB24, SWS_BICUBIC, nullptr, nullptr, nullptr);
        uint8_t* dst[4] = {rgb.data(), nullptr, nullptr, nullptr};
        int dstStride[4] = {width * 3, 0, 0, 0};
        if (scaler) sws_scale(scaler, picture->data, picture->linesize, 0, height, dst, dstStride);
        sws_freeContext(scaler);
    }
    av_frame_free(&picture);

    std::vector<uint8_t> jpeg(static_cast<size_t>(CJpegCompress::BufferSize(width, height)));
    int encoded = CJpegCompress::Compress(rgb.data(), width, height, jpeg.data(), static_cast<int>(jpeg.size()));
    if (encoded <= 0) return 0;
    FILE* file = fopen(path, "w+b");
    if (!file) return 0;
    size_t written = fwrite(jpeg.data(), 1, static_cast<size_t>(encoded), file);
    fflush(file);
    fclose(file);
    return static_cast<int>(written);
}

}  // namespace rtsp
