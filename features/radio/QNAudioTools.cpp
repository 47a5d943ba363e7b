/*
 * Plays sound through two independent movie players, one for channel streams and one for single
 * sounds, each made when an address is first to be played. Empty addresses are dropped before a
 * player is made, and stopping or pausing never makes one.
 */
#include "features/radio/QNAudioTools.h"

#include "platform/MoviePlayer.h"

QNAudioTools& QNAudioTools::sharedAudioTools()
{
    // Lives as long as the process, as its player does.
    static QNAudioTools* tools = new QNAudioTools;
    return *tools;
}

QNAudioTools::~QNAudioTools() = default;

platform::MoviePlayer& QNAudioTools::moviePlayer()
{
    if (!m_player)
        m_player = std::make_unique<platform::MoviePlayer>();
    return *m_player;
}

void QNAudioTools::playWithUrl(const QString& url)
{
    if (url.isEmpty())
        return;
    platform::MoviePlayer& player = moviePlayer();
    // Works as a toggle whatever the address: with channel A loaded, a call for channel B stops A
    // and does not load B. Callers that want to switch channels use playWithUrl2.
    if (player.isPreparedToPlay()) {
        player.stop();
        return;
    }
    player.setContentURL(QUrl(url));
    player.play();
}

void QNAudioTools::playWithUrl2(const QString& url)
{
    if (url.isEmpty())
        return;
    platform::MoviePlayer& player = moviePlayer();
    player.setContentURL(QUrl(url));
    player.play();
}

void QNAudioTools::stop()
{
    if (m_player)
        m_player->stop();
}

void QNAudioTools::playSoundWithName(const QString& name)
{
    if (soundDict.contains(name))
        playAudioWithUrl(soundDict.value(name).toString());
}

void QNAudioTools::playMusicWithName(const QString& name)
{
    if (musicDict.contains(name))
        playAudioWithUrl(musicDict.value(name).toString());
}

void QNAudioTools::playAudioWithUrl(const QString& url)
{
    if (url.isEmpty())
        return;
    // One player serves all sounds and recordings, so a new address replaces the one before it;
    // the stream player is not touched.
    if (!m_filePlayer)
        m_filePlayer = std::make_unique<platform::MoviePlayer>();
    m_filePlayer->setContentURL(QUrl(url));
    m_filePlayer->play();
}

void QNAudioTools::pauseAudio()
{
    if (m_filePlayer)
        m_filePlayer->pause();
}

void QNAudioTools::stopAudio()
{
    if (m_filePlayer)
        m_filePlayer->stop();
}
