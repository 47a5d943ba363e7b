#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "CLock.h"
#include "CRTSPClientStream.h"
#include "CVideoDecoder.h"

namespace rtsp {

// H.264 video (RFC 6184): a reorder ring, single NAL units, STAP-A and FU-A into
// Annex B units with SPS and PPS in front of each IDR slice; decoding and conversion
// to RGB on the frame thread by the codec module's decoder.
class CRTSPClientStreamH264 : public CRTSPClientStream {
public:
    static constexpr int kRingSlots = 16;
    static constexpr int kSlotSize = 16384;
    static constexpr int kAssemblySize = 2097152;
    static constexpr int kSpsSize = 1024;
    static constexpr int kPpsSize = 64;

    CRTSPClientStreamH264();
    ~CRTSPClientStreamH264() override;

    int Snap(const char* path) override;
    bool Open() override;
    int OnRTPPacket(const uint8_t* bytes, int length) override;
    void SetFmtp(const char* text) override;
    void Close() override;
    void OnFrame(uint32_t type, const uint8_t* bytes, int length, uint32_t timestamp, bool behind) override;

    const std::vector<uint8_t>& Sps() const { return m_sps; }
    const std::vector<uint8_t>& Pps() const { return m_pps; }
    // Size of the last decoded picture, read and set under the picture lock from any thread.
    void PictureSize(int& width, int& height);
    void SetPictureSize(int width, int height);

private:
    struct Slot {
        int32_t sequence = -1;  // -1: empty
        int length = 0;
    };

    int Depacketise(const RTPDataFrame& packet);
    // Appends bytes to the unit being assembled; false (unit dropped) when it would
    // not fit.
    bool Append(const uint8_t* bytes, int length);
    bool AppendStartCode();
    void AppendParameterSets();
    // A single NAL unit (from a packet or a STAP-A) of the given type.
    int SingleUnit(const uint8_t* nal, int length, uint32_t timestamp);
    int CompleteUnit(int type, uint32_t rtpTimestamp);
    void DropUnit();
    // Writes the picture as a JPEG file; its size, or 0.
    static int WriteSnap(const char* path, const std::vector<uint8_t>& rgb, int width, int height);

    std::vector<uint8_t> m_ring;  // kRingSlots x kSlotSize
    Slot m_slots[kRingSlots];
    int32_t m_nRingCount = 0;
    int32_t m_nReadIndex = 0;
    RTPDataFrame m_released;

    std::vector<uint8_t> m_assembly;
    int m_nAssemblyLen = 0;
    std::vector<uint8_t> m_sps, m_pps;

    std::vector<uint8_t> m_rgb;

    CLock m_lockPicture;          // guards the decoder's last picture and the picture size
    std::unique_ptr<CVideoDecoder> m_decoder;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

}  // namespace rtsp
