#pragma once

#include <cstdint>
#include <vector>

#include "RTPFrame.h"

namespace rtsp {

// An RTP data packet (RFC 3550): fixed header fields and an owned payload.
class RTPDataFrame : public RTPFrame {
public:
    static constexpr int kFixedHeader = 12;
    static constexpr int kInitialCapacity = 2048;

    // Version 2, payload type 127, random sequence number, timestamp and SSRC.
    RTPDataFrame();

    // Header length = 12 + 4 x CSRC count, plus a header extension (4 + 4 x its
    // length) when the extension flag is set; CSRCs and extension are skipped.
    // Padding is left out of the payload. Returns the bytes after the header,
    // padding included, or -1 for a version other than 2 or a short packet.
    int Decode(const uint8_t* bytes, int length) override;
    // Fixed header and payload (CSRC words and extension are not written).
    int Encode(uint8_t* buffer, int capacity) const override;

    void SetPayload(const uint8_t* bytes, int length);
    const uint8_t* Payload() const { return m_payload.data(); }
    int PayloadLength() const { return m_nPayloadLen; }

    uint8_t m_nVersion = 2;
    bool m_bPadding = false;
    bool m_bExtension = false;
    uint8_t m_nCSRCCount = 0;
    bool m_bMarker = false;
    uint8_t m_nPayloadType = 127;
    uint16_t m_nSequence = 0;
    uint32_t m_nTimestamp = 0;
    uint32_t m_nSSRC = 0;
    int m_nHeaderLen = kFixedHeader;

private:
    std::vector<uint8_t> m_payload;
    int m_nPayloadLen = 0;
};

}  // namespace rtsp
