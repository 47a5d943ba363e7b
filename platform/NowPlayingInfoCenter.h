#pragma once

#include <QObject>
#include <QVariantMap>

namespace platform {

// What is playing, for the desktop's media controls: a dictionary that players write (read it,
// change keys, set it back; other keys stay as they are). The remote command centre publishes
// it over MPRIS.
class NowPlayingInfoCenter : public QObject {
    Q_OBJECT
public:
    // Text.
    static inline const QString TitleKey = QStringLiteral("title");
    // Seconds, as double numbers.
    static inline const QString PlaybackDurationKey = QStringLiteral("playbackDuration");
    static inline const QString ElapsedPlaybackTimeKey = QStringLiteral("elapsedPlaybackTime");

    static NowPlayingInfoCenter& defaultCenter();

    QVariantMap nowPlayingInfo() const { return m_info; }
    void setNowPlayingInfo(const QVariantMap& info);

    QString title() const { return m_info.value(TitleKey).toString(); }
    double playbackDuration() const { return m_info.value(PlaybackDurationKey).toDouble(); }
    double elapsedPlaybackTime() const { return m_info.value(ElapsedPlaybackTimeKey).toDouble(); }

signals:
    void nowPlayingInfoChanged(const QVariantMap& info);

private:
    NowPlayingInfoCenter() = default;
    QVariantMap m_info;
};

} // namespace platform
