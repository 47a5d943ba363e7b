#pragma once

// Collects what a stream delivers through its raw-frame callback.
#include <cstdint>
#include <vector>

#include "CRTSPClientStream.h"
#include "RtpPackets.h"

namespace rtsp_test {

struct Delivered {
    int type;
    Bytes data;
    uint32_t timestamp;
};

class StreamCapture {
public:
    static constexpr uint32_t kSentinel = 0xFFFFFFF0u;

    explicit StreamCapture(rtsp::CRTSPClientStream& stream) : m_stream(stream)
    {
        m_info.pStream = &stream;
        m_info.pUser = this;
        stream.m_pInfo = &m_info;
        stream.m_pfnRawFrame = &StreamCapture::OnRaw;
        stream.m_bDelivering = true;
    }

    // Every unit listed so far, as frames of their own timestamps.
    std::vector<Delivered> Flush()
    {
        auto sentinel = std::make_unique<rtsp::CRTSPClientStream::FrameInfo>();
        sentinel->nTimestamp = kSentinel;
        sentinel->data.assign(rtsp::CRTSPClientStream::kInputPadding, 0);
        m_stream.AddFrame(std::move(sentinel));
        m_stream.DeliverFrames();
        std::vector<Delivered> out;
        out.swap(m_frames);
        return out;
    }

private:
    static void OnRaw(void* user, int type, const uint8_t* data, int length, uint32_t timestamp)
    {
        if (timestamp == kSentinel) return;
        static_cast<StreamCapture*>(user)->m_frames.push_back({type, Bytes(data, data + length), timestamp});
    }

    rtsp::CRTSPClientStream& m_stream;
    rtsp::RTSPStreamInfo m_info;
    std::vector<Delivered> m_frames;
};

}  // namespace rtsp_test
