#pragma once

#include "features/radio/QNMusicModel.h"
#include "platform/RemoteCommandCenter.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <optional>

class QMediaPlayer;
class QAudioOutput;

// The one audio player of the application, for live radio (flag 0) and audio on demand
// (flag 1). Every change of state posts "QNMusicManagerChange"; every start of playback and
// change of the live item "QNMusicManagerChangeData". Its playback status (playing while
// isPlay, paused after pause, stopped after stop, reset or a failed stream) is signalled, and
// the desktop's media player entry follows that signal.
class QNMusicManager : public QObject {
    Q_OBJECT
public:
    static inline const QString ChangeNotification = QStringLiteral("QNMusicManagerChange");
    static inline const QString ChangeDataNotification = QStringLiteral("QNMusicManagerChangeData");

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

    QList<QNMusicModel> musicArray;
    qint64 currentPage = 0;
    QList<QNMusicModel> musicArrayTemp;
    qint64 currentPageTemp = 0;
    std::optional<QNMusicModel> currentMusic;
    qint64 flag = 0;
    bool isPlay = false;
    QString audio_id;

    bool isPreparedToPlay() const;
    float currentPlaybackTime() const;
    float duration() const;

    // The address the player was last given; empty when none.
    QUrl contentURL() const;
    bool isTimerRunning() const { return m_timer.isActive(); }

    // Only network stream addresses reach the player.
    static bool isPlayableStreamURL(const QUrl& url);

    // The media keys that the application passes on: play, pause, next and previous.
    void remoteControlReceivedWithEvent(const platform::RemoteControlEvent& event);

    platform::RemoteCommandCenter::PlaybackStatus playbackStatus() const { return m_status; }

signals:
    void playbackStatusChanged(platform::RemoteCommandCenter::PlaybackStatus status);

private:
    QNMusicManager();
    ~QNMusicManager() override;
    void step(int direction);
    void setContentURL(const QString& live);
    void startTimer();
    void parkTimer();
    void playerFailed();
    void setPlaybackStatus(platform::RemoteCommandCenter::PlaybackStatus status);

    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
    QTimer m_timer;
    platform::RemoteCommandCenter::PlaybackStatus m_status = platform::RemoteCommandCenter::Stopped;
};
