/*
 * Rebuilds H.264 units from RTP packets and decodes them into pictures. OnRTPPacket stores packets
 * in a ring by sequence number and passes the slot whose turn it is to Depacketise, which collects
 * units in m_assembly; CompleteUnit queues finished ones through AddFrame, and OnFrame decodes
 * them. m_nLostPackets, m_bWaitKey and m_bKeyUnit together decide whether a unit may go on.
 * Parameter sets come from SetFmtp or from the stream itself. m_lockPicture covers the decoder
 * pointer, its last picture and the picture size, which Snap and PictureSize use.
 */
#include "CRTSPClientStreamH264.h"

#include <cstdio>
#include <cstring>

#include "CCodecModule.h"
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
    // Four base64 characters make three bytes, and the extra group covers a remainder: 10
    // characters reserve (2 + 1) * 3 = 9 bytes. A failed set leaves out as it was.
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
    CCodecModule* codecs = CCodecModule::Get();
    std::unique_ptr<CVideoDecoder> decoder = codecs ? codecs->CreateH264() : nullptr;
    if (!decoder) {
        RTSP_LOG(CLog::LEVEL_WARNING, kModule, " open decoder error");
        // The base is already open at this point, so it is closed again before the failure is
        // reported.
        Close();
        return false;
    }
    // The decoder is built before the lock is taken; the lock covers just the exchange of the
    // pointer, which Snap may be reading.
    m_lockPicture.Lock();
    m_decoder = std::move(decoder);
    m_lockPicture.Unlock();
    return true;
}

void CRTSPClientStreamH264::Close()
{
    CRTSPClientStream::Close();
    m_lockPicture.Lock();
    m_decoder.reset();
    m_lockPicture.Unlock();
    // Swapping with an empty vector gives the memory back, which clear() would not do.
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
        // The search ends at the ';', so a comma in a later parameter is not taken for the one
        // between SPS and PPS. Without a comma the sets already stored stay, and each half is
        // replaced only if it decodes.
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
    // The low four bits pick the slot, which relies on kRingSlots being a power of two: sequence
    // 100 goes to slot 4, and 65535 to slot 15 with its successor 0 in slot 0.
    int index = m_rtp.m_nSequence & (kRingSlots - 1);
    memcpy(m_ring.data() + static_cast<size_t>(index) * kSlotSize, bytes, static_cast<size_t>(length));
    m_slots[index].sequence = m_rtp.m_nSequence;
    m_slots[index].length = length;
    if (m_nRingCount == 0) {
        m_nReadIndex = index;
        m_nRingCount = 1;
        return PACKET_OK;
    }
    // The first packet fixes where reading starts. Nothing is released until the eighth is stored;
    // from then on each stored packet gives one slot its turn, so a packet a few places late still
    // lands before it is read. If sequence 100 came first, the eighth packet releases slot 4.
    if (m_nRingCount < kFirstRelease) ++m_nRingCount;
    if (m_nRingCount < kFirstRelease) return PACKET_OK;

    Slot& slot = m_slots[m_nReadIndex];
    const uint8_t* stored = m_ring.data() + static_cast<size_t>(m_nReadIndex) * kSlotSize;
    m_nReadIndex = (m_nReadIndex + 1) % kRingSlots;
    // An empty slot means its packet has not arrived. The read index has already moved on, so the
    // stream does not stall on the gap.
    if (slot.sequence < 0) return PACKET_OK;
    // Emptied so that the same data is not released again when the index comes round after 16
    // slots.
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
        // The fragments carry no NAL header of their own, so it is rebuilt from the reference bits
        // of the first byte and the type in the second: 0x7C with 0x85 gives 0x60 | 5 = 0x65, an
        // IDR slice. Bit 0x80 of the second byte marks the first fragment and 0x40 the last.
        uint8_t header = static_cast<uint8_t>((p[0] & 0x60) | type);
        if (fu & 0x80) {
            if (type == kNalIdr && !m_sps.empty() && !m_pps.empty()) AppendParameterSets();
            if (!AppendStartCode() || !Append(&header, 1) || !Append(p + 2, length - 2)) return PACKET_LOST_UNIT;
            return PACKET_OK;
        }
        // A later fragment that finds the buffer empty, because the first is absent or the unit
        // was dropped, opens the unit itself, so that a start code and header still come before
        // the data.
        if (m_nAssemblyLen == 0 && (!AppendStartCode() || !Append(&header, 1))) return PACKET_LOST_UNIT;
        if (!Append(p + 2, length - 2)) return PACKET_LOST_UNIT;
        if (!(fu & 0x40)) return PACKET_OK;
        return CompleteUnit(type, timestamp);
    }
    case kNalStapA: {
        int result = PACKET_OK;
        // Each unit follows a 16-bit big-endian size, the first one after the STAP-A header byte:
        // 00 04 at offset 1 means 4 bytes at offset 3 and the next size at 7. A size beyond the
        // packet ends the loop but keeps the units before it; an empty unit is skipped because it
        // has no header byte to read.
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
    // The sets have to go in ahead of the slice's own start code. An IDR that comes before both
    // sets are known is not marked as a key unit, so it does not end a wait for one. Callers
    // guarantee at least one byte in nal.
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

// Clears the key mark along with the bytes. m_bWaitKey is left alone, because the wait outlasts
// the unit that caused it.
void CRTSPClientStreamH264::DropUnit()
{
    m_nAssemblyLen = 0;
    m_bKeyUnit = false;
}

int CRTSPClientStreamH264::CompleteUnit(int type, uint32_t rtpTimestamp)
{
    using namespace h264_detail;
    // A gap may have cost a part of this unit, so it is thrown away, and units after it are held
    // back until a key unit arrives.
    if (m_nLostPackets > 0) {
        DropUnit();
        m_nLostPackets = 0;
        m_bWaitKey = true;
        RTSP_LOG(CLog::LEVEL_INFO, kModule, "lost packets");
        return PACKET_LOST_UNIT;
    }
    int n = m_nAssemblyLen;
    if (type == kNalPps) {
        // The limit includes the 4-byte start code, so a PPS of up to 59 bytes is kept; begin() +
        // 4 strips that code. Sets are stored for later IDR units and not queued as frames.
        if (n <= kMaxSinglePps) m_pps.assign(m_assembly.begin() + 4, m_assembly.begin() + n);
    } else if (type == kNalSps) {
        if (n <= kMaxSingleSps) m_sps.assign(m_assembly.begin() + 4, m_assembly.begin() + n);
    } else if (m_bKeyUnit || !m_bWaitKey) {
        m_bWaitKey = false;
        auto frame = std::make_unique<FrameInfo>();
        frame->nType = m_bKeyUnit ? 1 : 2;
        frame->nTimestamp = TimestampMs(rtpTimestamp);
        // Zeroed padding follows the unit and nLen leaves it out, so data.size() is not the length
        // of the unit.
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
    if (!m_decoder) return;
    if (m_decoder->Send(bytes, length)) {
        // One unit may yield no picture or several, so Receive is called until it has no more.
        while (const CVideoDecoder::Picture* picture = m_decoder->Receive()) {
            const int width = picture->width, height = picture->height;
            // The size and the kept picture change under one lock, so other threads cannot see a
            // half-updated size.
            m_lockPicture.Lock();
            const bool resized = width != m_nWidth || height != m_nHeight;
            m_nWidth = width;
            m_nHeight = height;
            m_decoder->KeepLast();
            m_lockPicture.Unlock();
            if (resized) std::vector<uint8_t>().swap(m_rgb);
            // A late frame is still decoded, since later pictures may refer to it; just the
            // conversion and the callback are left out.
            if (m_pfnVideoFrame && !behind && m_decoder->ReceivedToRGB(m_rgb)) {
                uint8_t* planes[3] = {m_rgb.data(), picture->planes[1], picture->planes[2]};
                const int lineSizes[3] = {picture->lineSizes[0], picture->lineSizes[1], picture->lineSizes[2]};
                m_pfnVideoFrame(width, height, lineSizes, planes, timestamp, m_pInfo);
            }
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

int CRTSPClientStreamH264::Snap(const char* path)
{
    if (m_nState != 3 || !path) return 0;
    m_lockPicture.Lock();
    std::unique_ptr<CVideoDecoder::Picture> picture = m_decoder ? m_decoder->CloneLast() : nullptr;
    CVideoDecoder* decoder = m_decoder.get();
    if (picture && !picture->planar420 && decoder) {
        // Converted under the lock, so that the decoder cannot close meanwhile.
        std::vector<uint8_t> rgb(static_cast<size_t>(picture->width) * picture->height * 3);
        decoder->ToRGB(*picture, rgb.data());
        m_lockPicture.Unlock();
        return WriteSnap(path, rgb, picture->width, picture->height);
    }
    m_lockPicture.Unlock();
    if (!picture) return 0;

    // The clone belongs to this call, so a 4:2:0 picture is converted without holding the lock.
    int width = picture->width, height = picture->height;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    const uint8_t* planes[3] = {picture->planes[0], picture->planes[1], picture->planes[2]};
    YUVToRGB(planes, picture->lineSizes, width, height, YUV_FORMAT_I420, rgb.data(), width * 3, false, 24);
    return WriteSnap(path, rgb, width, height);
}

int CRTSPClientStreamH264::WriteSnap(const char* path, const std::vector<uint8_t>& rgb, int width, int height)
{
    std::vector<uint8_t> jpeg(static_cast<size_t>(CJpegCompress::BufferSize(width, height)));
    // Compression comes before fopen, because "w+b" empties an existing file: a failed compression
    // leaves the old snapshot in place.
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
