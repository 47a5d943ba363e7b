#pragma once

#include <memory>
#include <vector>

#include "CAudioCodec.h"
#include "CCodecCapability.h"
#include "CRTSPClientStream.h"

namespace rtsp {

// What the audio streams share: each packet is decoded at once, on the thread that
// hands it over, into PCM for the audio callback; no reordering and no frame list.
class CRTSPClientStreamAudio : public CRTSPClientStream {
public:
    CRTSPClientStreamAudio();
    ~CRTSPClientStreamAudio() override;

    int Snap(const char*) override { return 0; }
    bool Open() override;
    int OnRTPPacket(const uint8_t* bytes, int length) override;
    void Close() override;
    void OnFrame(uint32_t type, const uint8_t* bytes, int length, uint32_t timestamp, bool behind) override;

    CAudioCodec* Codec() const { return m_pCodec.get(); }

protected:
    virtual std::unique_ptr<CCodecCapability> MakeCapability() const = 0;
    // Room for the PCM of a payload of that length, in bytes.
    virtual int PcmCapacity(int payloadLength) const;

    std::unique_ptr<CAudioCodec> m_pCodec;

private:
    std::vector<int16_t> m_pcm;
};

}  // namespace rtsp
