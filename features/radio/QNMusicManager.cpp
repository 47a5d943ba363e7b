/*
 * Drives one movie player from a list of items and tells the rest of the program about it by
 * notifications and a status signal. The flag selects which list and index step(), one() and
 * changeProgress() work on. Choosing an item copies it to currentMusic, playUrl() gives its
 * address to the player, and play() starts the clock. The timer then calls changeProgress(), which
 * publishes the position and moves to the next item near the end.
 */
#include "features/radio/QNMusicManager.h"

#include "platform/MoviePlayer.h"
#include "platform/NotificationCenter.h"
#include "platform/NowPlayingInfoCenter.h"
#include "platform/RemoteCommandCenter.h"
#include "platform/Timer.h"
#include "platform/UserDefaults.h"
#include "services/station/QNHttpTool.h"

#include <cmath>

namespace {

void postMusicManagerNotification(const QString& name)
{
    platform::NotificationCenter::defaultCenter().post(name);
}

} // namespace

QNMusicManager& QNMusicManager::sharedManager()
{
    // Made on first use and not deleted, so references to it stay valid until the process ends,
    // even during static destruction.
    static QNMusicManager* manager = new QNMusicManager;
    return *manager;
}

QNMusicManager::QNMusicManager()
    : m_player(std::make_unique<platform::MoviePlayer>())
{
    // Only this player's failures end playback; other players' notices are theirs.
    connect(m_player.get(), &platform::MoviePlayer::playbackDidFinish, this,
            [this](platform::MoviePlayer::FinishReason reason) {
                // Other finish reasons are passed over; moving on at the end of an item is the
                // work of changeProgress().
                if (reason == platform::MoviePlayer::FinishReason::PlaybackError)
                    playerFailed();
            });
    // Creates the timer in its parked state, so nothing ticks before the first play().
    parkTimer();
    platform::RemoteCommandCenter& center = platform::RemoteCommandCenter::shared();
    connect(&center, &platform::RemoteCommandCenter::remoteControlEventForwarded, this,
            &QNMusicManager::remoteControlReceivedWithEvent);
    connect(this, &QNMusicManager::playbackStatusChanged, &center, &platform::RemoteCommandCenter::setPlaybackStatus);
}

QNMusicManager::~QNMusicManager() = default;

void QNMusicManager::setPlaybackStatus(platform::RemoteCommandCenter::PlaybackStatus status)
{
    // Repeated calls with the same status emit nothing, so a second play() in a row sends no
    // second signal.
    if (status == m_status)
        return;
    m_status = status;
    emit playbackStatusChanged(status);
}

void QNMusicManager::remoteControlReceivedWithEvent(const platform::RemoteControlEvent& event)
{
    using platform::RemoteControlEvent;
    switch (event.subtype) {
    case RemoteControlEvent::Play: play(); break;
    case RemoteControlEvent::Pause: pause(); break;
    case RemoteControlEvent::NextTrack: next(); break;
    case RemoteControlEvent::PreviousTrack: previous(); break;
    default: break;
    }
}

QString QNMusicManager::liveStreamHost()
{
    const QString host = platform::UserDefaults::standardUserDefaults().stringForKey(LiveStreamHostSetting);
    if (!host.isEmpty())
        return host;
    return QUrl(QNHttpTool::baseURL()).adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString();
}

void QNMusicManager::setContentURL(const QString& live)
{
    m_player->setContentURL(QUrl(live));
}

QUrl QNMusicManager::contentURL() const
{
    return m_player->contentURL();
}

void QNMusicManager::startTimer()
{
    // One repeating timer for the life of the process; made again only when the clock it ran
    // on has gone (a test's clock).
    if (!m_timer || !m_timer->isValid())
        m_timer = platform::Timer::scheduledTimer(
            1000, this, [this] { changeProgress(); }, true);
    // Makes the first tick due now instead of a second after the start.
    m_timer->setFireDate(m_timer->clock()->now());
}

void QNMusicManager::parkTimer()
{
    if (!m_timer || !m_timer->isValid())
        m_timer = platform::Timer::scheduledTimer(
            1000, this, [this] { changeProgress(); }, true);
    // Parking keeps the timer valid and merely puts its next firing out of reach; isTimerRunning()
    // recognises this date.
    m_timer->setFireDate(platform::Clock::DistantFuture);
}

bool QNMusicManager::isTimerRunning() const
{
    return m_timer && m_timer->isValid() && m_timer->fireDate() != platform::Clock::DistantFuture;
}

void QNMusicManager::play()
{
    m_player->play();
    // Set before the signal and the notifications, so that listeners asking the manager already
    // see it playing.
    isPlay = true;
    setPlaybackStatus(platform::RemoteCommandCenter::Playing);
    startTimer();
    postMusicManagerNotification(ChangeNotification);
    postMusicManagerNotification(ChangeDataNotification);
}

void QNMusicManager::playUrl()
{
    // With no item chosen nothing changes, not even isPlay.
    if (!currentMusic)
        return;
    setContentURL(currentMusic->live);
    play();
}

void QNMusicManager::pause()
{
    // Cleared before the status signal and the notification go out, for listeners that read it.
    isPlay = false;
    m_player->pause();
    setPlaybackStatus(platform::RemoteCommandCenter::Paused);
    parkTimer();
    postMusicManagerNotification(ChangeNotification);
}

void QNMusicManager::stop()
{
    isPlay = false;
    m_player->stop();
    setPlaybackStatus(platform::RemoteCommandCenter::Stopped);
    parkTimer();
    postMusicManagerNotification(ChangeNotification);
}

// Takes the same steps as stop() without calling the player, which has just reported its own end.
void QNMusicManager::playerFailed()
{
    // A stream that cannot be opened or breaks off is not shown as playing.
    isPlay = false;
    setPlaybackStatus(platform::RemoteCommandCenter::Stopped);
    parkTimer();
    postMusicManagerNotification(ChangeNotification);
}

void QNMusicManager::step(int direction)
{
    QList<QNMusicModel>& list = currentList();
    // A reference into the live or the on-demand index, so the assignments below move the real
    // position. The flag must not change between fetching the list and the index, or they would
    // belong to different modes.
    qint64& index = currentIndex();
    const qint64 count = list.size();
    if (count == 0)
        return;
    // Wraps at both ends: with 6 items, going back from 0 gives 5 and going on from 5 gives 0.
    if (direction < 0)
        index = index - 1 >= 0 ? index - 1 : count - 1;
    else
        index = (index >= 0 && index < count - 1) ? index + 1 : 0;
    // Going back from a leftover index of 9 in a list of 6 gives 8, which becomes 0 here, so at()
    // stays in range.
    if (index >= count) // an index left over from a longer list
        index = 0;
    currentMusic = list.at(index);
    if (isPlay) {
        playUrl();
    } else {
        // Loads the address without starting it, so that a later play() begins with the new item.
        setContentURL(currentMusic->live);
        postMusicManagerNotification(ChangeNotification);
        if (flag != 1)
            postMusicManagerNotification(ChangeDataNotification);
    }
    // Brings the now-playing information up to date at once, since the timer may be parked.
    changeProgress();
}

void QNMusicManager::previous()
{
    step(-1);
}

void QNMusicManager::next()
{
    step(1);
}

void QNMusicManager::one(qint64 n)
{
    const QList<QNMusicModel>& list = currentList();
    // A number outside the current list leaves the index, the item and the playback as they were.
    if (n < 0 || n >= list.size())
        return;
    currentIndex() = n;
    currentMusic = list.at(n);
    if (isPlay) {
        playUrl();
    } else {
        postMusicManagerNotification(ChangeNotification);
        if (flag != 1)
            postMusicManagerNotification(ChangeDataNotification);
    }
    changeProgress();
}

void QNMusicManager::reset()
{
    m_player->stop();
    musicArray.clear();
    currentMusic.reset();
    currentPage = 0;
    isPlay = false;
    setPlaybackStatus(platform::RemoteCommandCenter::Stopped);
    flag = 0;
    musicArrayTemp.clear();
    currentPageTemp = 0;
    postMusicManagerNotification(ChangeNotification);
}

void QNMusicManager::reloadDataSource()
{
    reset();
    const QString host = liveStreamHost();
    static const char* paths[] = {"/live/live6/playlist.m3u8", "/live/live1/playlist.m3u8",
                                  "/live/live4/playlist.m3u8", "/live/live5/playlist.m3u8",
                                  "/live/live3/playlist.m3u8", "/live/live2/playlist.m3u8"};
    // The bound must equal the number of paths. The first item gets paths[0] and the name
    // "name-0".
    for (int i = 0; i < 6; ++i) {
        QNMusicModel item;
        item.live = host + QLatin1String(paths[i]);
        item.channel_name = QStringLiteral("name-%1").arg(i);
        musicArray.append(item);
    }
    // Agrees with the currentPage of 0 that reset() left, so next() goes on to the second item.
    currentMusic = musicArray.first();
    playUrl();
}

void QNMusicManager::changeProgress()
{
    if (!currentMusic)
        return;
    const float total = duration();
    const float position = currentPlaybackTime();

    platform::NowPlayingInfoCenter& center = platform::NowPlayingInfoCenter::defaultCenter();
    // Starts from the existing map so that entries under other keys survive the update.
    QVariantMap info = center.nowPlayingInfo();
    info.insert(platform::NowPlayingInfoCenter::TitleKey, currentMusic->channel_name.text());
    info.insert(platform::NowPlayingInfoCenter::PlaybackDurationKey, double(total));
    info.insert(platform::NowPlayingInfoCenter::ElapsedPlaybackTimeKey, double(position));
    center.setNowPlayingInfo(info);

    // Near the end of a playing stream, the next item of the list (after the last, the first).
    QList<QNMusicModel>& list = currentList();
    // At 198.5 s of 200 the difference is 1.5 and playback moves on; at exactly 198 it waits for a
    // later tick. The window is wider than the one-second tick so that a tick can fall inside it.
    // A zero duration or position doesn't count as near the end.
    if (isPlay && total > 0 && position > 0 && std::fabs(total - position) < 2.0f && !list.isEmpty()) {
        qint64& index = currentIndex();
        // A list of one item yields 0 again, so that item repeats.
        index = (index >= 0 && index < list.size() - 1) ? index + 1 : 0;
        currentMusic = list.at(index);
        setContentURL(currentMusic->live);
        // Calls the player directly, because isPlay, the status and the timer are already those of
        // playback.
        m_player->play();
        if (flag != 1)
            postMusicManagerNotification(ChangeDataNotification);
    }
    postMusicManagerNotification(ChangeNotification);
}

void QNMusicManager::changeCurrentPlaybackTime(float fraction)
{
    // The fraction is a share of the whole length: 0.25 of a 240 s item seeks to 60 s.
    m_player->setCurrentPlaybackTime(double(fraction) * m_player->duration());
}

void QNMusicManager::replayLiveItem()
{
    stop();
    flag = 0;
    // stop() has just cleared this, and one() starts playback only when it is set. The flag is
    // reset beforehand too, so that one() looks in the live list.
    isPlay = true;
    one(currentPage);
}

void QNMusicManager::startPauseOrResume()
{
    if (!isPreparedToPlay())
        playUrl();
    else if (isPlay)
        pause();
    else
        play();
}

void QNMusicManager::postNotification()
{
    postMusicManagerNotification(ChangeNotification);
}

bool QNMusicManager::isPreparedToPlay() const
{
    return m_player->isPreparedToPlay();
}

float QNMusicManager::currentPlaybackTime() const
{
    return float(m_player->currentPlaybackTime());
}

float QNMusicManager::duration() const
{
    return float(m_player->duration());
}
