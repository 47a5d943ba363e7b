#pragma once

#include "features/radio/QNMusicModel.h"
#include "platform/RemoteCommandCenter.h"

#include <QList>
#include <QObject>
#include <QUrl>
#include <memory>
#include <optional>

namespace platform {
class MoviePlayer;
class Timer;
} // namespace platform

// The one audio player of the application, for live radio (flag 0) and audio on demand
// (flag 1), over one movie player made once. Every change of state posts
// "QNMusicManagerChange"; every start of playback and change of the live item
// "QNMusicManagerChangeData" (both without object). A repeating one-second tick, parked while
// nothing plays, writes the now-playing information and moves on to the next item when less
// than 2 s of a playing stream remain. A stream that fails ends as a pause does. Its playback
// status (playing while isPlay, paused after pause, stopped after stop, reset or a failure) is
// signalled, and the desktop's media player entry follows it.
class QNMusicManager : public QObject {
    Q_OBJECT
public:
    static inline const QString ChangeNotification = QStringLiteral("QNMusicManagerChange");
    static inline const QString ChangeDataNotification = QStringLiteral("QNMusicManagerChangeData");
    // The host ("http://host:port") of the built-in channel list's streams; the station
    // stand-in's address when unset.
    static inline const QString LiveStreamHostSetting = QStringLiteral("QNMusicManager/liveStreamHost");

    static QNMusicManager& sharedManager();

    void play();
    void playUrl();
    void pause();
    void stop();
    void previous();
    void next();
    void one(qint64 n);
    void reset();
    void reloadDataSource();
    void changeProgress();
    void changeCurrentPlaybackTime(float fraction);
    void postNotification();

    // The steps the radio's widgets and pages share: the current live item again from the live
    // list (stop, live mode, isPlay, one: with currentPage), and a play-or-pause tap (playUrl
    // while the player is not prepared, else pause while playing, else play).
    void replayLiveItem();
    void startPauseOrResume();

    QList<QNMusicModel> musicArray;
    qint64 currentPage = 0;
    QList<QNMusicModel> musicArrayTemp;
    qint64 currentPageTemp = 0;
    std::optional<QNMusicModel> currentMusic;
    qint64 flag = 0;
    bool isPlay = false;
    QString audio_id;

    // Read from the movie player.
    bool isPreparedToPlay() const;
    float currentPlaybackTime() const;
    float duration() const;

    // The address the movie player was last given; empty when none or refused.
    QUrl contentURL() const;
    platform::MoviePlayer& moviePlayer() const { return *m_player; }
    // The tick fires every second (false while parked).
    bool isTimerRunning() const;
    static QString liveStreamHost();

    // The media keys that the application passes on: play, pause, next and previous.
    void remoteControlReceivedWithEvent(const platform::RemoteControlEvent& event);

    platform::RemoteCommandCenter::PlaybackStatus playbackStatus() const { return m_status; }

signals:
    void playbackStatusChanged(platform::RemoteCommandCenter::PlaybackStatus status);

private:
    QNMusicManager();
    ~QNMusicManager() override;
    QList<QNMusicModel>& currentList() { return flag == 1 ? musicArrayTemp : musicArray; }
    qint64& currentIndex() { return flag == 1 ? currentPageTemp : currentPage; }
    void step(int direction);
    void setContentURL(const QString& live);
    void startTimer();
    void parkTimer();
    void playerFailed();
    void setPlaybackStatus(platform::RemoteCommandCenter::PlaybackStatus status);

    std::unique_ptr<platform::MoviePlayer> m_player;
    std::shared_ptr<platform::Timer> m_timer;
    platform::RemoteCommandCenter::PlaybackStatus m_status = platform::RemoteCommandCenter::Stopped;
};
