#pragma once

#include "platform/MoviePlayerBackend.h"
#include "platform/MoviePlayerView.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>

namespace platform {

class Timer;

// The phone's movie player for streams and media on the network: one content address, play,
// pause and stop, the current time (read and set), the duration, an initial time, the playable
// duration and a prepared-to-play state, and a view that shows the video. Several players play
// at once, each with its own backend (Qt Multimedia unless a test gives another). The default
// backend drives Qt Multimedia on worker threads: stopping or releasing a player (and so
// deleting a page that has one) returns at once, whatever the stream's pipeline waits for.
//
// Addresses: only network streams (http, https, rtsp, rtmp) are taken; any other address leaves
// the player without content, and a later play() ends as a failure. What a stream names in its
// playlists is held to http(s) and to a bounded size (MoviePlayerStreamGuard).
//
// Prepared to play: true once a new address has loaded (or, after stop, once it plays again);
// false after stop, a new address or an error. A play that has not loaded within
// OpeningDeadlineMs (on the current Clock) fails.
//
// A failure (the stream's error, a refused address, the opening deadline) stops the player, so it
// reads Stopped, and its view says FailureText; a play tries the address again.
//
// Notices go through NotificationCenter with the player as object: LoadStateDidChange on every
// change of the backend's media status and on a failure, and PlaybackDidFinish with the reason
// (ended, failed, stopped) under PlaybackDidFinishReasonUserInfoKey. The same happenings are
// signals for whatever follows the player.
class MoviePlayer : public QObject {
    Q_OBJECT
public:
    enum class PlaybackState { Stopped, Playing, Paused };
    enum LoadStateFlag {
        LoadStateUnknown = 0,
        LoadStatePlayable = 1,
        LoadStatePlaythroughOK = 2,
        LoadStateStalled = 4
    };
    enum class FinishReason { PlaybackEnded = 0, PlaybackError = 1, Stopped = 2 };
    using ScalingMode = MoviePlayerView::ScalingMode;

    static inline const QString LoadStateDidChangeNotification =
        QStringLiteral("MoviePlayerLoadStateDidChangeNotification");
    static inline const QString PlaybackDidFinishNotification =
        QStringLiteral("MoviePlayerPlaybackDidFinishNotification");
    static inline const QString PlaybackDidFinishReasonUserInfoKey =
        QStringLiteral("MoviePlayerPlaybackDidFinishReasonUserInfoKey");

    // The longest a play waits for its stream to load before it fails.
    static constexpr int OpeningDeadlineMs = 30000;
    // What the player's view says once its stream has failed.
    static inline const QString FailureText = QStringLiteral("视频无法播放");

    using BackendFactory = std::function<std::unique_ptr<MoviePlayerBackend>()>;

    // With the default backend: Qt Multimedia, or what the default factory makes.
    explicit MoviePlayer(QObject* parent = nullptr);
    explicit MoviePlayer(std::unique_ptr<MoviePlayerBackend> backend, QObject* parent = nullptr);
    ~MoviePlayer() override;

    // What players made without a backend of their own get from now on (tests give a scripted
    // one); an empty factory restores Qt Multimedia.
    static void setDefaultBackendFactory(BackendFactory factory);
    // Qt Multimedia on worker threads, whatever the default factory says.
    static std::unique_ptr<MoviePlayerBackend> makeMediaBackend();

    // Replaces the backend (tests); the player starts again without content.
    void setBackend(std::unique_ptr<MoviePlayerBackend> backend);
    MoviePlayerBackend* backend() const { return m_backend.get(); }

    // True for the addresses a player takes: http, https, rtsp and rtmp with a host.
    static bool isStreamURL(const QUrl& url);

    QUrl contentURL() const { return m_contentURL; }
    void setContentURL(const QUrl& url);

    void prepareToPlay();
    void play();
    void pause();
    void stop();

    PlaybackState playbackState() const;
    int loadState() const;
    bool isPreparedToPlay() const { return m_prepared; }

    // Seconds.
    double currentPlaybackTime() const;
    void setCurrentPlaybackTime(double seconds);
    double duration() const;
    double playableDuration() const;
    // Where a newly loaded address starts.
    double initialPlaybackTime() const { return m_initialPlaybackTime; }
    void setInitialPlaybackTime(double seconds) { m_initialPlaybackTime = seconds; }

    // The player's own loudness, 0..1 (a value outside is brought inside); kept across backends.
    double volume() const { return m_volume; }
    void setVolume(double volume);
    ScalingMode scalingMode() const { return m_scalingMode; }
    void setScalingMode(ScalingMode mode);
    // The video view, made on first use; the player owns it until someone else parents it.
    MoviePlayerView* view();

signals:
    void playbackStateChanged(platform::MoviePlayer::PlaybackState state);
    void loadStateChanged(int loadState);
    void preparedToPlayChanged(bool prepared);
    void durationChanged(double seconds);
    void playbackDidFinish(platform::MoviePlayer::FinishReason reason);

private:
    void connectBackend();
    void mediaStatusChanged(MoviePlayerBackend::MediaStatus status);
    void backendStateChanged(MoviePlayerBackend::PlaybackState state);
    void failed();
    void setPrepared(bool prepared);
    void updatePrepared();
    void finish(FinishReason reason);
    // The opening deadline: armed by a play that has not loaded, ended by loading, a stop, a
    // new address or a failure.
    void armOpening();
    void endOpening();

    std::unique_ptr<MoviePlayerBackend> m_backend;
    QPointer<MoviePlayerView> m_view;
    QUrl m_contentURL;
    bool m_refusedURL = false;
    bool m_prepared = false;
    bool m_sawLoading = false; // the new address began to load
    bool m_stopped = false; // stopped, and not asked to play since
    bool m_failed = false; // the current address failed (reported once)
    bool m_seekInitial = false;
    double m_initialPlaybackTime = 0;
    ScalingMode m_scalingMode = ScalingMode::AspectFit;
    double m_volume = 1;
    std::shared_ptr<Timer> m_opening;
};

} // namespace platform
