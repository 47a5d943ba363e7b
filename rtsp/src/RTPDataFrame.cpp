/*
 * Converts between RTP packets on the wire and header fields with an owned payload. Decode fills
 * the fields, works out where the payload starts and ends, and copies it through SetPayload.
 * Encode writes the current fields and payload back into a buffer of the caller.
 */
#include "RTPDataFrame.h"

#include <cstdlib>
#include <cstring>

#include "RTSPDefs.h"

namespace rtsp {

namespace rtp_frame_detail {
uint32_t Read32(const uint8_t* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16)
           | (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

void Write32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}
}  // namespace rtp_frame_detail

RTPDataFrame::RTPDataFrame()
    : m_nSequence(static_cast<uint16_t>(rand())),
      m_nTimestamp(static_cast<uint32_t>(rand())),
      m_nSSRC(static_cast<uint32_t>(rand())),
      m_payload(kInitialCapacity)
{
}

int RTPDataFrame::Decode(const uint8_t* bytes, int length)
{
    // The top two bits hold the version: a first byte of 0x80 gives 2.
    if (!bytes || length < kFixedHeader || (bytes[0] >> 6) != 2) return kDecodeFailed;
    m_nVersion = 2;
    m_bPadding = (bytes[0] & 0x20) != 0;
    m_bExtension = (bytes[0] & 0x10) != 0;
    m_nCSRCCount = bytes[0] & 0x0F;
    m_bMarker = (bytes[1] & 0x80) != 0;
    m_nPayloadType = bytes[1] & 0x7F;
    m_nSequence = static_cast<uint16_t>((bytes[2] << 8) | bytes[3]);
    m_nTimestamp = rtp_frame_detail::Read32(bytes + 4);
    m_nSSRC = rtp_frame_detail::Read32(bytes + 8);

    int header = kFixedHeader + 4 * m_nCSRCCount;
    // From here on a failure leaves the new packet's fixed fields beside the previous payload.
    if (length < header) return kDecodeFailed;
    if (m_bExtension) {
        if (length < header + 4) return kDecodeFailed;
        // The extension's length counts 32-bit words after its own four-byte head. With two CSRCs
        // and one extension word the header is 12 + 8 + 4 + 4 = 28 bytes.
        int words = (bytes[header + 2] << 8) | bytes[header + 3];
        header += 4 + 4 * words;
        if (length < header) return kDecodeFailed;
    }
    m_nHeaderLen = header;
    int result = length - header;
    int payload = result;
    if (m_bPadding) {
        // The last byte of the packet tells how many bytes to drop. With 160 bytes after the
        // header and a last byte of 4, the payload is 156 bytes while 160 is returned.
        int count = result > 0 ? bytes[length - 1] : 0;
        if (result == 0 || count > result) return kDecodeFailed;
        payload -= count;
    }
    SetPayload(bytes + header, payload);
    return result;
}

int RTPDataFrame::Encode(uint8_t* buffer, int capacity) const
{
    int header = kFixedHeader + 4 * m_nCSRCCount;
    if (!buffer || capacity < header + m_nPayloadLen) return -1;
    buffer[0] = static_cast<uint8_t>((m_nVersion << 6) | (m_bPadding << 5) | (m_bExtension << 4) | m_nCSRCCount);
    buffer[1] = static_cast<uint8_t>((m_bMarker << 7) | (m_nPayloadType & 0x7F));
    buffer[2] = static_cast<uint8_t>(m_nSequence >> 8);
    buffer[3] = static_cast<uint8_t>(m_nSequence);
    rtp_frame_detail::Write32(buffer + 4, m_nTimestamp);
    rtp_frame_detail::Write32(buffer + 8, m_nSSRC);
    // Space for the CSRC words is zeroed, so the payload starts where the written CSRC count says.
    memset(buffer + kFixedHeader, 0, static_cast<size_t>(header - kFixedHeader));
    if (m_nPayloadLen) memcpy(buffer + header, m_payload.data(), static_cast<size_t>(m_nPayloadLen));
    return header + m_nPayloadLen;
}

void RTPDataFrame::SetPayload(const uint8_t* bytes, int length)
{
    if (length < 0) length = 0;
    // The buffer grows but does not shrink, so its size is no guide to the payload; m_nPayloadLen
    // is.
    if (static_cast<size_t>(length) > m_payload.size()) m_payload.resize(static_cast<size_t>(length));
    if (length) memcpy(m_payload.data(), bytes, static_cast<size_t>(length));
    m_nPayloadLen = length;
}

}  // namespace rtsp
