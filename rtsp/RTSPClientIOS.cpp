/*
 * Connects one RTSP session at a time to an image view and an audio player. Session callbacks
 * arrive on the session's threads and reach the face through a SessionLink. Pictures are copied
 * and passed to the main thread, while PCM waits in a queue that the player's thread empties
 * through PlayerData. Starting or stopping a stream cuts the link, raises the generation count so
 * that posted work is dropped, and hands the old session to the reaper. Init has to come first for
 * sound, since PCM is dropped while there is no player.
 */
#include "rtsp/RTSPClientIOS.h"

#include "rtsp/AAudioPlayer.h"
#include "rtsp/RTSPSessionReaper.h"
#include "rtsp/RtspLogging.h"

#include "platform/Dispatch.h"
#include "platform/ImageView.h"

#include "CRTSPClient.h"

#include <shared_mutex>

// What a session's callbacks reach the face through: cut off (face null) before the
// session is handed to the worker that stops it, so no callback enters the face after.
struct RTSPClientIOS::SessionLink {
    // Shared by callbacks, so several can run at once; detachSession takes it exclusively and so
    // waits for those already inside.
    std::shared_mutex mutex;
    RTSPClientIOS* face = nullptr;
};

template <class Fn> void RTSPClientIOS::WithFace(void* link, Fn&& fn)
{
    auto* session = static_cast<SessionLink*>(link);
    // Held for the whole of fn. A callback must therefore not call rtspPlay, playFile, rtspStop or
    // Destroy directly: detachSession would wait for the lock its own thread holds. Such calls go
    // through dispatchForSession.
    std::shared_lock lock(session->mutex);
    if (session->face)
        fn(session->face);
}

void RTSPClientIOS::OnSessionPicture(int width, int height, const int lineSizes[3], uint8_t* planes[3],
                                     uint32_t timestamp, rtsp::RTSPStreamInfo* info)
{
    if (info)
        WithFace(info->pUser, [&](RTSPClientIOS* face) {
            face->ShowFrame(width, height, lineSizes, planes, timestamp, info);
        });
}

void RTSPClientIOS::OnSessionPcm(int channels, int sampleRate, int bits, const uint8_t* pcm, int length,
                                 uint32_t timestamp, rtsp::RTSPStreamInfo* info)
{
    if (info)
        WithFace(info->pUser, [&](RTSPClientIOS* face) {
            face->PlayFrame(channels, sampleRate, bits, pcm, length, timestamp, info);
        });
}

void RTSPClientIOS::OnSessionNotify(const char* method, const char* code, const char* description, void* user)
{
    WithFace(user, [&](RTSPClientIOS* face) { face->OnRTSPClientNotify(method, code, description); });
}

RTSPClientIOS::RTSPClientIOS(QObject* parent)
    : QObject(parent)
{
}

// The session is cut off and handed to the reaper: nothing here waits for its stop.
RTSPClientIOS::~RTSPClientIOS()
{
    // Virtual calls no longer reach a subclass by now, hence its own earlier Destroy(); this
    // second one finds the session and player already gone.
    Destroy();
}

void RTSPClientIOS::Init(bool nullAudioOutput)
{
    m_nVideoWidth = 0;
    m_nVideoHeight = 0;
    m_bUseTCP = false;
    m_videoImageView = nullptr;
    // A player that exists is kept, and nullAudioOutput then has no effect until Destroy has
    // removed it.
    if (!m_pAudioPlayer)
        m_pAudioPlayer = std::make_unique<AAudioPlayer>(this, nullAudioOutput);
}

void RTSPClientIOS::Destroy()
{
    // The session is cut off first: once this returns, no callback is still inside PlayFrame using
    // the player that is deleted below.
    rtspStop();
    if (m_pAudioPlayer) {
        m_pAudioPlayer->Stop();
        m_pAudioPlayer.reset();
    }
}

void RTSPClientIOS::UseTCP(bool useTCP) { m_bUseTCP = useTCP; }

void RTSPClientIOS::setImageView(platform::ImageView* view) { m_videoImageView = view; }

platform::ImageView* RTSPClientIOS::videoImageView() const { return m_videoImageView.data(); }

rtsp::CRTSPClient* RTSPClientIOS::newSession()
{
    detachSession();
    m_nFrames = 0;
    m_pLink = new SessionLink;
    m_pLink->face = this;
    m_pRTSPClient = m_sessionFactory ? m_sessionFactory() : nullptr;
    if (!m_pRTSPClient)
        m_pRTSPClient = new rtsp::CRTSPClient;
    // The link and callbacks are in place before the caller starts the session, so its first
    // report already finds the face.
    m_pRTSPClient->m_pUser = m_pLink;
    m_pRTSPClient->m_pfnNotify = &OnSessionNotify;
    m_pRTSPClient->m_pfnVideoFrame = &OnSessionPicture;
    m_pRTSPClient->m_pfnAudioFrame = &OnSessionPcm;
    return m_pRTSPClient;
}

void RTSPClientIOS::rtspPlay(const char* url)
{
    rtsp::CRTSPClient* session = newSession();
    // Read only here: UseTCP during a stream takes effect at the next rtspPlay.
    session->m_bUseTCP = m_bUseTCP;
    // An address the session refuses (one it cannot read) ends the open as any failure does.
    if (!session->Play(url))
        OnRTSPClientNotify("SYSTEM", "400", "invalid address");
}

int RTSPClientIOS::playFile(const char* path)
{
    return newSession()->PlayFile(path);
}

void RTSPClientIOS::rtspStop()
{
    // Detaching comes before clearing, or a late callback could refill the queue. The player keeps
    // running and plays silence.
    detachSession();
    clearAudio();
}

void RTSPClientIOS::detachSession()
{
    if (m_pRTSPClient) {
        {
            std::unique_lock lock(m_pLink->mutex);
            m_pLink->face = nullptr;
        }
        rtsp::CRTSPClient* session = m_pRTSPClient;
        SessionLink* link = m_pLink;
        m_pRTSPClient = nullptr;
        m_pLink = nullptr;
        // The closure now owns both objects. The link has to outlive the session, whose threads
        // may still call through it until the delete returns.
        RTSPSessionReaper::shared().retire([session, link] {
            delete session;  // sends TEARDOWN, waits for it and joins every thread
            delete link;
        });
    }
    // Whatever the old session posted is dropped from now on.
    ++m_nGeneration;
    std::lock_guard lock(m_pictureLock);
    m_latestPicture = QImage();
    // The posted task that would have lowered this flag is now dropped by its generation; left up,
    // it would keep every later picture from being posted.
    m_bPicturePending = false;
}

void RTSPClientIOS::dispatchForSession(std::function<void()> fn)
{
    // Taken on the calling thread, where the link's lock keeps detachSession from raising the
    // count during a callback. The comparison comes later, on the main thread.
    const quint64 generation = m_nGeneration;
    QPointer<RTSPClientIOS> self(this);
    platform::dispatchMain([self, generation, fn = std::move(fn)] {
        if (self && self->m_nGeneration == generation)
            fn();
    });
}

int RTSPClientIOS::startRecord(const char* path)
{
    return m_pRTSPClient ? m_pRTSPClient->StartRecord(path) : 0;
}

void RTSPClientIOS::stopRecord()
{
    if (m_pRTSPClient)
        m_pRTSPClient->StopRecord();
}

int RTSPClientIOS::Snap(const char* path)
{
    return m_pRTSPClient ? m_pRTSPClient->Snap(path) : 0;
}

void RTSPClientIOS::playFilePause()
{
    if (m_pRTSPClient)
        m_pRTSPClient->PlayFilePause();
}

void RTSPClientIOS::playFileReplay()
{
    if (m_pRTSPClient)
        m_pRTSPClient->PlayFileReplay();
}

void RTSPClientIOS::stopPlayFile()
{
    if (m_pRTSPClient)
        m_pRTSPClient->StopPlayFile();
}

// ---- Pictures ------------------------------------------------------------------------------

void RTSPClientIOS::ShowFrame(int width, int height, const int*, uint8_t** yuv, uint32_t, rtsp::RTSPStreamInfo*)
{
    ++m_nFrames;
    // The first plane is taken as packed 24-bit RGB without row padding; the line sizes are not
    // used.
    DataCallback(width, height, yuv ? yuv[0] : nullptr, width * height * 3);
}

void RTSPClientIOS::DataCallback(int width, int height, const uint8_t* data, int len)
{
    // A 640 x 480 picture needs 921600 bytes; shorter data is dropped, as the copy below would
    // read past its end.
    if (!data || len < 1 || width < 1 || height < 1 || qint64(len) < qint64(width) * height * 3)
        return;
    m_nVideoWidth = width;
    m_nVideoHeight = height;
    // The image owns its copy: a later picture never changes one on screen.
    QImage image = QImage(data, width, height, width * 3, QImage::Format_RGB888).copy();
    bool post = false;
    {
        std::lock_guard lock(m_pictureLock);
        m_latestPicture = std::move(image);
        // Only the first picture since the last main-thread task posts a new one. If three arrive
        // before it runs, one task shows the third.
        post = !m_bPicturePending;
        m_bPicturePending = true;
    }
    if (!post)
        return;
    dispatchForSession([this] {
        QImage newest;
        {
            // Picture and flag change under one lock, so a picture arriving afterwards posts its
            // own task. ShowImage runs outside it and does not hold up the session's thread.
            std::lock_guard lock(m_pictureLock);
            newest = std::move(m_latestPicture);
            m_latestPicture = QImage();
            m_bPicturePending = false;
        }
        if (!newest.isNull())
            ShowImage(newest);
    });
}

void RTSPClientIOS::ShowImage(const QImage& image)
{
    if (m_videoImageView)
        m_videoImageView->setImage(image);
}

// ---- Sound ---------------------------------------------------------------------------------

void RTSPClientIOS::PlayFrame(int channels, int samplerate, int bitspersample, const uint8_t* buf, int buflen,
                              uint32_t, rtsp::RTSPStreamInfo*)
{
    if (!m_pAudioPlayer || !buf || buflen < 1)
        return;
    if (!m_pAudioPlayer->isStarted() || !m_pAudioPlayer->isOpenFor(channels, samplerate, bitspersample)) {
        qCInfo(lcRtsp, "channel = %d,samplerate=%d,bitsps=%d", channels, samplerate, bitspersample);
        m_pAudioPlayer->Open(channels, samplerate, bitspersample);
        m_pAudioPlayer->Start();
        // Open ignores formats it cannot take, such as 24-bit samples; their PCM is dropped here.
        if (!m_pAudioPlayer->isOpenFor(channels, samplerate, bitspersample))
            return;
        // A new format: what was queued in the old one goes; 200 ms of silence lead.
        const int bytesPerSecond = samplerate * channels * bitspersample / 8;
        std::lock_guard lock(m_AudioLock);
        m_listAudio.clear();
        m_nAudioBytes = 0;
        m_nAudioLimit = bytesPerSecond;
        // 20 ms each: at 16000 bytes per second that is 320 bytes, and ten of them make 3200
        // bytes, or 200 ms.
        const int silence = bytesPerSecond / 50;
        for (int i = 0; i < 10; ++i) {
            m_listAudio.push_back({QByteArray(silence, bitspersample == 8 ? '\x80' : '\0'), 0});
            m_nAudioBytes += silence;
        }
    }
    qCDebug(lcRtsp, "audio data = %d", buflen);
    std::lock_guard lock(m_AudioLock);
    m_listAudio.push_back({QByteArray(reinterpret_cast<const char*>(buf), buflen), 0});
    m_nAudioBytes += buflen;
    // At most about a second waits: the oldest frames go first.
    while (m_listAudio.size() > 1 && m_nAudioBytes > m_nAudioLimit) {
        // Only the unplayed rest counts: PlayerData has already subtracted the played part, so a
        // 320-byte frame with 100 played takes off 220. The newest frame stays even if it alone
        // exceeds the limit.
        m_nAudioBytes -= m_listAudio.front().data.size() - m_listAudio.front().offset;
        m_listAudio.pop_front();
    }
}

void RTSPClientIOS::PlayerData(uint8_t* dest, int* len)
{
    std::lock_guard lock(m_AudioLock);
    int filled = 0;
    // Frames are carried over buffers: a long one fills several, short ones share one.
    while (filled < *len && !m_listAudio.empty()) {
        FrameStruct& frame = m_listAudio.front();
        // For a 1600-byte request, five 320-byte frames are used up, while a 2000-byte frame stays
        // at the front with offset 1600 for the next call.
        const int n = std::min<int>(*len - filled, int(frame.data.size()) - frame.offset);
        memcpy(dest + filled, frame.data.constData() + frame.offset, size_t(n));
        filled += n;
        frame.offset += n;
        m_nAudioBytes -= n;
        if (frame.offset >= frame.data.size())
            m_listAudio.pop_front();
    }
    *len = filled;
}

void RTSPClientIOS::clearAudio()
{
    // The limit is kept: if the next stream has the same format, PlayFrame finds the player
    // running and does not set it again.
    std::lock_guard lock(m_AudioLock);
    m_listAudio.clear();
    m_nAudioBytes = 0;
}

// Ignores notices by default. An override runs on the session's thread, or on rtspPlay's caller
// when the address is refused.
void RTSPClientIOS::OnRTSPClientNotify(const char*, const char*, const char*) {}
