#pragma once

#include "CAudioFrameDecoder.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace rtsp {

// G.722.1 through libavcodec's "siren" decoder, mono.
class CAvSirenDecoder : public CAudioFrameDecoder {
public:
    static constexpr const char* kDecoderName = "siren";

    ~CAvSirenDecoder() override;

    // Opens the decoder at the sampling rate; false when it cannot.
    bool Open(int sampleRate);

    bool Send(const uint8_t* frame, int length) override;
    bool Receive(const float*& samples, int& count) override;

private:
    AVCodecContext* m_pContext = nullptr;
    AVPacket* m_pPacket = nullptr;
    AVFrame* m_pFrame = nullptr;
};

}  // namespace rtsp
