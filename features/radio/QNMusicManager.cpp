#include "features/radio/QNMusicManager.h"

#include "platform/NotificationCenter.h"
#include "platform/RemoteCommandCenter.h"
#include "platform/UserDefaults.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace {

void post(const QString& name)
{
    platform::NotificationCenter::defaultCenter().post(name);
}

} // namespace

QNMusicManager& QNMusicManager::sharedManager()
{
    static QNMusicManager* manager = new QNMusicManager;
    return *manager;
}

QNMusicManager::QNMusicManager()
    : m_player(std::make_unique<QMediaPlayer>())
    , m_output(std::make_unique<QAudioOutput>())
{
    m_player->setAudioOutput(m_output.get());
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError)
            playerFailed();
    });
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &QNMusicManager::changeProgress);
    platform::RemoteCommandCenter& center = platform::RemoteCommandCenter::shared();
    connect(&center, &platform::RemoteCommandCenter::remoteControlEventForwarded, this,
            &QNMusicManager::remoteControlReceivedWithEvent);
    connect(this, &QNMusicManager::playbackStatusChanged, &center, &platform::RemoteCommandCenter::setPlaybackStatus);
}

void QNMusicManager::setPlaybackStatus(platform::RemoteCommandCenter::PlaybackStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit playbackStatusChanged(status);
}

QNMusicManager::~QNMusicManager() = default;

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

bool QNMusicManager::isPlayableStreamURL(const QUrl& url)
{
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("rtsp"), QStringLiteral("rtmp")};
    return url.isValid() && !url.host().isEmpty() && schemes.contains(url.scheme().toLower());
}

void QNMusicManager::setContentURL(const QString& live)
{
    const QUrl url(live);
    m_player->setSource(isPlayableStreamURL(url) ? url : QUrl());
}

QUrl QNMusicManager::contentURL() const
{
    return m_player->source();
}

void QNMusicManager::startTimer()
{
    m_timer.start();
}

void QNMusicManager::parkTimer()
{
    m_timer.stop();
}

void QNMusicManager::play()
{
    if (!m_player)
        return;
    m_player->play();
    isPlay = true;
    setPlaybackStatus(platform::RemoteCommandCenter::Playing);
    startTimer();
    post(ChangeNotification);
    post(ChangeDataNotification);
}

void QNMusicManager::playUrl()
{
    if (!currentMusic)
        return;
    setContentURL(currentMusic->live);
    play();
}

void QNMusicManager::pause()
{
    if (!m_player)
        return;
    isPlay = false;
    m_player->pause();
    setPlaybackStatus(platform::RemoteCommandCenter::Paused);
    parkTimer();
    post(ChangeNotification);
}

void QNMusicManager::stop()
{
    if (!m_player)
        return;
    isPlay = false;
    m_player->stop();
    setPlaybackStatus(platform::RemoteCommandCenter::Stopped);
    parkTimer();
    post(ChangeNotification);
}

void QNMusicManager::playerFailed()
{
    // A stream that cannot be opened is not shown as playing.
    isPlay = false;
    setPlaybackStatus(platform::RemoteCommandCenter::Stopped);
    parkTimer();
    post(ChangeNotification);
}

void QNMusicManager::step(int direction)
{
    QList<QNMusicModel>& list = flag == 1 ? musicArrayTemp : musicArray;
    qint64& index = flag == 1 ? currentPageTemp : currentPage;
    const qint64 count = list.size();
    if (count == 0)
        return;
    if (direction < 0)
        index = index - 1 >= 0 ? index - 1 : count - 1;
    else
        index = (index >= 0 && index < count - 1) ? index + 1 : 0;
    if (index >= count)
        index = 0;
    currentMusic = list.at(index);
    if (isPlay) {
        playUrl();
    } else {
        setContentURL(currentMusic->live);
        post(ChangeNotification);
        if (flag != 1)
            post(ChangeDataNotification);
    }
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
    const QList<QNMusicModel>& list = flag == 1 ? musicArrayTemp : musicArray;
    if (n < 0 || n >= list.size())
        return;
    (flag == 1 ? currentPageTemp : currentPage) = n;
    currentMusic = list.at(n);
    if (isPlay) {
        playUrl();
    } else {
        post(ChangeNotification);
        if (flag != 1)
            post(ChangeDataNotification);
    }
    changeProgress();
}

void QNMusicManager::reset()
{
    if (m_player)
        m_player->stop();
    musicArray.clear();
    currentMusic.reset();
    currentPage = 0;
    isPlay = false;
    setPlaybackStatus(platform::RemoteCommandCenter::Stopped);
    flag = 0;
    musicArrayTemp.clear();
    currentPageTemp = 0;
    post(ChangeNotification);
}

void QNMusicManager::reloadDataSource()
{
    reset();
    const QString host = platform::UserDefaults::standardUserDefaults().stringForKey(QStringLiteral("QNMusicManager/liveStreamHost"));
    static const char* paths[] = {"/live/live6/playlist.m3u8", "/live/live1/playlist.m3u8",
                                  "/live/live4/playlist.m3u8", "/live/live5/playlist.m3u8",
                                  "/live/live3/playlist.m3u8", "/live/live2/playlist.m3u8"};
    for (int i = 0; i < 6; ++i) {
        QNMusicModel item;
        item.live = host + QLatin1String(paths[i]);
        item.setChannel_name(QStringLiteral("name-%1").arg(i));
        musicArray.append(item);
    }
    currentMusic = musicArray.first();
    playUrl();
}

void QNMusicManager::changeProgress()
{
    if (!currentMusic || !m_player)
        return;
    const float total = duration();
    const float position = currentPlaybackTime();
    if (isPlay && total > 0 && position > 0 && std::abs(total - position) < 2.0f) {
        QList<QNMusicModel>& list = flag == 1 ? musicArrayTemp : musicArray;
        qint64& index = flag == 1 ? currentPageTemp : currentPage;
        if (!list.isEmpty()) {
            index = (index >= 0 && index < list.size() - 1) ? index + 1 : 0;
            currentMusic = list.at(index);
            setContentURL(currentMusic->live);
            m_player->play();
            if (flag != 1)
                post(ChangeDataNotification);
        }
    }
    post(ChangeNotification);
}

void QNMusicManager::changeCurrentPlaybackTime(float fraction)
{
    if (m_player)
        m_player->setPosition(static_cast<qint64>(fraction * duration() * 1000.0f));
}

void QNMusicManager::postNotification()
{
    post(ChangeNotification);
}

bool QNMusicManager::isPreparedToPlay() const
{
    if (!m_player)
        return false;
    const auto status = m_player->mediaStatus();
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia
        || status == QMediaPlayer::BufferingMedia;
}

float QNMusicManager::currentPlaybackTime() const
{
    return m_player ? m_player->position() / 1000.0f : 0.0f;
}

float QNMusicManager::duration() const
{
    return m_player ? m_player->duration() / 1000.0f : 0.0f;
}
