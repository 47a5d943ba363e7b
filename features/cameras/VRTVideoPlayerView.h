#pragma once

#include "rtsp/VRTMorrickRTSPClientDelegate.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class VRTMorrickRTSPClient;
class VRTPanvizor;

namespace platform {
class ImageView;
}

// The live picture of one camera. It asks the camera service for the camera's stream address
// and plays it over TCP through its one RTSP client; until the client reports a successful
// PLAY, and after any other report, the placeholder "videplay_bg" is in front. Play requests
// are numbered: only the answer of the latest one plays, and none after stop().
class VRTVideoPlayerView : public QWidget, public VRTMorrickRTSPClientDelegate {
    Q_OBJECT
public:
    explicit VRTVideoPlayerView(QWidget* parent = nullptr);
    ~VRTVideoPlayerView() override;

    // Made on first use, kept for the view's life.
    VRTMorrickRTSPClient* rtspcleint();
    platform::ImageView* playImageView() const { return m_playImageView; }
    QWidget* backgroundImageView() const { return m_backgroundImageView; }

    // Asks for the camera's stream address; its answer replaces the current stream.
    void playWithPanvizor(const VRTPanvizor& panvizor);
    void playWithURLString(const QString& urlString);
    // Stops the current stream, then plays the address when it is not empty. Always over TCP.
    void playWithURLString(const QString& urlString, bool useTCP);
    // Stops the stream and clears the picture.
    void stop();
    // The last picture shown; a null image before the first one, after stop() and while the
    // placeholder is in front.
    QImage imageFromVideo() const;

    // The address handed to the client and not stopped since (empty otherwise).
    QString playingURLString() const { return m_playingURLString; }
    // True while the picture, not the placeholder, is in front.
    bool isPictureInFront() const;

    void RTSPClient(VRTMorrickRTSPClient* client, bool playStatus) override;

protected:
    // The picture and the placeholder fill the view; the placeholder's picture stays centred.
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makeBackgroundImageView();

    platform::ImageView* m_playImageView = nullptr;
    QWidget* m_backgroundImageView = nullptr;
    QPointer<VRTMorrickRTSPClient> m_rtspClient;
    quint64 m_playRequest = 0; // the number of the latest play request (or stop)
    QString m_playingURLString;
};
