#pragma once

// A face for the tests: it records the delegate's statuses and thread, every report of the
// session, the pictures shown and the PCM received, and plays its sound to no device.
#include "rtsp/AAudioPlayer.h"
#include "rtsp/VRTMorrickRTSPClient.h"

#include "platform/ImageView.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace rtsp_test {

class FaceProbe : public VRTMorrickRTSPClient, public VRTMorrickRTSPClientDelegate {
public:
    FaceProbe()
    {
        Init(true);
        setImageView(&view);
        setDelegate(this);
    }
    ~FaceProbe() override { Destroy(); }

    void RTSPClient(VRTMorrickRTSPClient* client, bool playStatus) override
    {
        statuses.push_back(playStatus);
        onMainThread = onMainThread && client == this && QThread::currentThread() == qApp->thread();
    }
    void ShowImage(const QImage& image) override
    {
        RTSPClientIOS::ShowImage(image);
        ++shown;
        lastSize = image.size();
    }
    void PlayFrame(int channels, int samplerate, int bitspersample, const uint8_t* buf, int buflen, uint32_t timestamp,
                   rtsp::RTSPStreamInfo* streaminfo) override
    {
        if (channels == 1 && samplerate == 8000 && bitspersample == 16)
            pcm8k += buflen;
        RTSPClientIOS::PlayFrame(channels, samplerate, bitspersample, buf, buflen, timestamp, streaminfo);
    }
    // Recorded once the face has posted the delegate's call.
    void OnRTSPClientNotify(const char* method, const char* code, const char* descr) override
    {
        VRTMorrickRTSPClient::OnRTSPClientNotify(method, code, descr);
        std::lock_guard lock(mutex);
        reports.push_back(std::string(method) + " " + code);
    }
    size_t Reports(const std::string& report)
    {
        std::lock_guard lock(mutex);
        size_t n = 0;
        for (const std::string& r : reports)
            n += r == report;
        return n;
    }
    int Yes() const
    {
        int n = 0;
        for (bool s : statuses)
            n += s;
        return n;
    }

    platform::ImageView view;
    std::vector<bool> statuses;
    bool onMainThread = true;
    int shown = 0;
    QSize lastSize;
    std::atomic<int> pcm8k{0};
    std::mutex mutex;
    std::vector<std::string> reports;
};

} // namespace rtsp_test
