#pragma once

#include "CVideoDecoder.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace rtsp {

// H.264 through libavcodec, pictures to RGB through libswscale.
class CAvVideoDecoder : public CVideoDecoder {
public:
    ~CAvVideoDecoder() override;

    // Opens the decoder; false when it cannot.
    bool Open();

    bool Send(const uint8_t* unit, int length) override;
    const Picture* Receive() override;
    void KeepLast() override;
    std::unique_ptr<Picture> CloneLast() override;
    bool ReceivedToRGB(std::vector<uint8_t>& rgb) override;
    bool ToRGB(const Picture& picture, uint8_t* rgb) override;

private:
    AVCodecContext* m_pContext = nullptr;
    AVFrame* m_pPicture = nullptr;
    AVFrame* m_pLastPicture = nullptr;
    AVPacket* m_pPacket = nullptr;
    SwsContext* m_pScaler = nullptr;
    Picture m_received;
};

}  // namespace rtsp
