#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

namespace platform {
class MoviePlayer;
}

// A second, simple audio player of the process, apart from QNMusicManager: one movie player
// made on first use plays channel streams for the earlier radio pages and dials. Like every
// movie player it takes network stream addresses only (http, https, rtsp, rtmp); any other
// address leaves it without content.
//
// A second player, the file player, plays single sounds and recordings from an address, kept
// alive while it plays so that pauseAudio and stopAudio reach it. The name tables map names to
// such addresses; nothing is in them until someone adds it.
class QNAudioTools : public QObject {
    Q_OBJECT
public:
    static QNAudioTools& sharedAudioTools();

    QNAudioTools(const QNAudioTools&) = delete;
    QNAudioTools& operator=(const QNAudioTools&) = delete;

    // Ignores an empty address. Stops the player when something is loaded in it (prepared to
    // play); otherwise loads the address and plays.
    void playWithUrl(const QString& url);
    // Ignores an empty address; else loads it and plays, whatever was playing.
    void playWithUrl2(const QString& url);
    // Stops the player when there is one.
    void stop();

    // Play the address registered under the name (unknown names do nothing).
    void playSoundWithName(const QString& name);
    void playMusicWithName(const QString& name);
    // The file player: plays the address, pauses, stops.
    void playAudioWithUrl(const QString& url);
    void pauseAudio();
    void stopAudio();

    QHash<QString, QUrl> soundDict;
    QHash<QString, QUrl> musicDict;

    // The players, once made (nullptr before).
    platform::MoviePlayer* player() const { return m_player.get(); }
    platform::MoviePlayer* filePlayer() const { return m_filePlayer.get(); }

private:
    QNAudioTools() = default;
    ~QNAudioTools() override;
    platform::MoviePlayer& moviePlayer();

    std::unique_ptr<platform::MoviePlayer> m_player;
    std::unique_ptr<platform::MoviePlayer> m_filePlayer;
};
