#pragma once

#include "rtsp/PlayerDataDelegate.h"

#include <QImage>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {
class ImageView;
} // namespace platform

namespace rtsp {
class CRTSPClient;
struct RTSPStreamInfo;
} // namespace rtsp

class AAudioPlayer;

// The face through which pages play an RTSP stream: one session at a time, its pictures
// shown in an image view on the main thread (the newest one; older pending ones are
// dropped), its PCM played by an audio player of its own. rtspPlay: and rtspStop return at
// once: the old session's callbacks are cut off and it is stopped and deleted on a worker
// thread (RTSPSessionReaper); whatever it still reports is dropped. Destroying the face does the
// same and never waits for the stop. A subclass that overrides a callback calls Destroy() in its
// own destructor.
class RTSPClientIOS : public QObject, public PlayerDataDelegate {
    Q_OBJECT
public:
    // One queued PCM frame and how much of it was played.
    struct FrameStruct {
        QByteArray data;
        int offset = 0;
    };

    explicit RTSPClientIOS(QObject* parent = nullptr);
    ~RTSPClientIOS() override;

    // With `nullAudioOutput` the sound goes to no device at the real-time rate.
    void Init(bool nullAudioOutput = false);
    void Destroy();
    void UseTCP(bool useTCP);
    void setImageView(platform::ImageView* view);
    // An address the session refuses is reported at once, through OnRTSPClientNotify ("SYSTEM",
    // "400"), as the session reports a failed open.
    void rtspPlay(const char* url);
    void rtspStop();

    int startRecord(const char* path);
    void stopRecord();
    int Snap(const char* path);
    int playFile(const char* path);
    void playFilePause();
    void playFileReplay();
    void stopPlayFile();

    // Called by the session's threads.
    virtual void ShowFrame(int width, int height, const int* linesize, uint8_t** yuv, uint32_t timestamp,
                           rtsp::RTSPStreamInfo* streaminfo);
    virtual void DataCallback(int width, int height, const uint8_t* data, int len);
    virtual void PlayFrame(int channels, int samplerate, int bitspersample, const uint8_t* buf, int buflen,
                           uint32_t timestamp, rtsp::RTSPStreamInfo* streaminfo);
    virtual void OnRTSPClientNotify(const char* method, const char* code, const char* descr);
    // Main thread: shows the picture.
    virtual void ShowImage(const QImage& image);
    // The audio player's thread.
    void PlayerData(uint8_t* dest, int* len) override;

    bool bUseTCP() const { return m_bUseTCP; }
    int nVideoWidth() const { return m_nVideoWidth; }
    int nVideoHeight() const { return m_nVideoHeight; }
    platform::ImageView* videoImageView() const;
    // Pictures delivered since the last rtspPlay: or playFile:.
    quint32 frames() const { return m_nFrames; }
    AAudioPlayer* audioPlayer() const { return m_pAudioPlayer.get(); }

    // Makes the sessions of later rtspPlay: and playFile: calls (a plain session by default).
    using SessionFactory = std::function<rtsp::CRTSPClient*()>;
    void setSessionFactory(SessionFactory factory) { m_sessionFactory = std::move(factory); }

protected:
    // Runs fn on the main thread, unless the session that is calling has been replaced or
    // stopped by then. For the session's callbacks.
    void dispatchForSession(std::function<void()> fn);

private:
    struct SessionLink;

    // Calls fn with the face while the link still leads to one.
    template <class Fn> static void WithFace(void* link, Fn&& fn);
    // The session's callbacks; the user pointer is the session's link.
    static void OnSessionPicture(int width, int height, const int lineSizes[3], uint8_t* planes[3],
                                 uint32_t timestamp, rtsp::RTSPStreamInfo* info);
    static void OnSessionPcm(int channels, int sampleRate, int bits, const uint8_t* pcm, int length,
                             uint32_t timestamp, rtsp::RTSPStreamInfo* info);
    static void OnSessionNotify(const char* method, const char* code, const char* description, void* user);

    rtsp::CRTSPClient* newSession();
    void detachSession();
    void clearAudio();

    rtsp::CRTSPClient* m_pRTSPClient = nullptr;
    SessionLink* m_pLink = nullptr;
    std::atomic<quint64> m_nGeneration{0};
    std::atomic<quint32> m_nFrames{0};
    std::unique_ptr<AAudioPlayer> m_pAudioPlayer;
    SessionFactory m_sessionFactory;

    std::mutex m_AudioLock;
    std::deque<FrameStruct> m_listAudio;
    qint64 m_nAudioBytes = 0;
    qint64 m_nAudioLimit = 0;  // about one second of the current format

    std::mutex m_pictureLock;
    QImage m_latestPicture;
    bool m_bPicturePending = false;

    bool m_bUseTCP = false;
    std::atomic<int> m_nVideoWidth{0};
    std::atomic<int> m_nVideoHeight{0};
    QPointer<platform::ImageView> m_videoImageView;
};
