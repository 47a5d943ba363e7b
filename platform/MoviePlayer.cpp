/*
 * Drives one backend for one content address and turns its reports into the player's own states,
 * signals and notifications. Commands go down to the backend; its media status comes back through
 * mediaStatusChanged(), where updatePrepared() decides whether the player is ready. The flags
 * m_sawLoading, m_stopped and m_failed filter out reports that belong to an earlier address, a
 * stop or a failure, so they are set before the backend call that may raise such reports. Errors,
 * an invalid status, a refused address and the opening deadline all meet in failed().
 */
#include "platform/MoviePlayer.h"

#include "platform/MoviePlayerView.h"
#include "platform/MoviePlayerWorkerBackend.h"
#include "platform/NotificationCenter.h"
#include "platform/QtMultimediaPlayerBackend.h"
#include "platform/Timer.h"

#include <QMetaObject>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

bool isLoadedMediaStatus(MoviePlayerBackend::MediaStatus status)
{
    using S = MoviePlayerBackend::MediaStatus;
    // EndOfMedia is left out, so media that has played through does not by itself make the player
    // prepared.
    return status == S::Loaded || status == S::Buffering || status == S::Buffered || status == S::Stalled;
}

MoviePlayer::BackendFactory& defaultPlayerBackendFactory()
{
    static MoviePlayer::BackendFactory factory;
    return factory;
}

std::unique_ptr<MoviePlayerBackend> makeDefaultPlayerBackend()
{
    // An empty std::function tests false, which is how clearing the factory brings back the media
    // backend.
    if (const MoviePlayer::BackendFactory& factory = defaultPlayerBackendFactory())
        return factory();
    return MoviePlayer::makeMediaBackend();
}

} // namespace

MoviePlayer::MoviePlayer(QObject* parent)
    : MoviePlayer(makeDefaultPlayerBackend(), parent)
{
}

std::unique_ptr<MoviePlayerBackend> MoviePlayer::makeMediaBackend()
{
    // The pipeline's waits (a stop, a release) never hold the application's thread.
    return std::make_unique<MoviePlayerWorkerBackend>([] { return std::make_unique<QtMultimediaPlayerBackend>(); },
                                                      &QtMultimediaPlayerBackend::prepareProcess,
                                                      QStringLiteral("media"));
}

void MoviePlayer::setDefaultBackendFactory(BackendFactory factory)
{
    defaultPlayerBackendFactory() = std::move(factory);
}

MoviePlayer::MoviePlayer(std::unique_ptr<MoviePlayerBackend> backend, QObject* parent)
    : QObject(parent)
    , m_backend(std::move(backend))
{
    connectBackend();
}

MoviePlayer::~MoviePlayer()
{
    endOpening();
    // The backend is destroyed after this body, so whatever it emits while going must no longer
    // reach the player.
    if (m_backend)
        m_backend->disconnect(this);
    // A view that has a parent belongs to that parent. If the view is already gone, the QPointer
    // is null and nothing is deleted.
    if (m_view && !m_view->parentWidget())
        delete m_view;
}

void MoviePlayer::setBackend(std::unique_ptr<MoviePlayerBackend> backend)
{
    // The new backend must not be null, as connectBackend() uses it unchecked. Volume and an
    // existing view's video sink carry over to it; the address and its flags do not.
    if (m_backend)
        m_backend->disconnect(this);
    m_backend = std::move(backend);
    m_contentURL.clear();
    m_refusedURL = false;
    m_sawLoading = m_stopped = m_failed = m_seekInitial = false;
    endOpening();
    setPrepared(false);
    connectBackend();
    m_backend->setVolume(m_volume);
}

void MoviePlayer::connectBackend()
{
    MoviePlayerBackend* b = m_backend.get();
    connect(b, &MoviePlayerBackend::mediaStatusChanged, this, &MoviePlayer::mediaStatusChanged);
    connect(b, &MoviePlayerBackend::playbackStateChanged, this, &MoviePlayer::backendStateChanged);
    connect(b, &MoviePlayerBackend::durationChanged, this,
            [this](qint64 ms) { emit durationChanged(double(ms) / 1000.0); });
    connect(b, &MoviePlayerBackend::errorOccurred, this, &MoviePlayer::failed);
    if (m_view)
        b->setVideoSink(m_view->videoSink());
}

bool MoviePlayer::isStreamURL(const QUrl& url)
{
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("rtsp"),
                                        QStringLiteral("rtmp")};
    return url.isValid() && !url.host().isEmpty() && schemes.contains(url.scheme().toLower());
}

void MoviePlayer::setContentURL(const QUrl& url)
{
    m_refusedURL = !isStreamURL(url);
    // A refused address also empties the backend's source, so the previous stream does not linger;
    // m_refusedURL lets play() tell this case from having no address at all.
    m_contentURL = m_refusedURL ? QUrl() : url;
    m_sawLoading = m_stopped = m_failed = false;
    m_seekInitial = m_initialPlaybackTime > 0;
    endOpening();
    if (m_view)
        m_view->setMessage(QString());
    setPrepared(false);
    m_backend->setSource(m_contentURL);
    // What the backend reported of the old address while changing is past; a backend that is
    // loading now loads the new one.
    if (m_backend->mediaStatus() == MoviePlayerBackend::MediaStatus::Loading)
        m_sawLoading = true;
}

void MoviePlayer::prepareToPlay()
{
    // Starts nothing in the backend. After a stop it makes the player prepared again if the media
    // is still loaded; after a failure it has no effect, since m_failed stays set until play() or
    // a new address.
    m_stopped = false;
    updatePrepared();
}

void MoviePlayer::play()
{
    if (m_refusedURL) {
        // As a stream that cannot be opened: the failure arrives after the call, unless an
        // address the player takes has replaced the refused one by then.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_refusedURL)
                    failed();
            },
            Qt::QueuedConnection);
        return;
    }
    if (m_contentURL.isEmpty())
        return;
    m_stopped = m_failed = false;
    if (m_view)
        m_view->setMessage(QString());
    m_backend->play();
    // After a stop the media may still be loaded and no new status would come, so readiness is
    // checked here. If it succeeds, armOpening() has nothing to wait for.
    updatePrepared();
    armOpening();
}

void MoviePlayer::pause()
{
    m_backend->pause();
}

void MoviePlayer::stop()
{
    // Read before the backend stops. Paused counts as running, while stopping a player that
    // already reads Stopped gives no finish notice.
    const bool wasRunning = m_backend->playbackState() != MoviePlayerBackend::PlaybackState::Stopped;
    // Set ahead of the backend's stop, so that an EndOfMedia reported during it is not announced
    // as a normal end.
    m_stopped = true;
    endOpening();
    m_backend->stop();
    setPrepared(false);
    if (wasRunning)
        finish(FinishReason::Stopped);
}

MoviePlayer::PlaybackState MoviePlayer::playbackState() const
{
    switch (m_backend->playbackState()) {
    case MoviePlayerBackend::PlaybackState::Playing: return PlaybackState::Playing;
    case MoviePlayerBackend::PlaybackState::Paused: return PlaybackState::Paused;
    case MoviePlayerBackend::PlaybackState::Stopped: break;
    }
    return PlaybackState::Stopped;
}

int MoviePlayer::loadState() const
{
    using S = MoviePlayerBackend::MediaStatus;
    // The backend may still hold loaded media here, but a stopped or failed player does not offer
    // it as playable.
    if (m_stopped || m_failed)
        return LoadStateUnknown;
    switch (m_backend->mediaStatus()) {
    case S::Loaded:
    case S::Buffering:
    case S::EndOfMedia: return LoadStatePlayable;
    case S::Buffered: return LoadStatePlayable | LoadStatePlaythroughOK;
    case S::Stalled: return LoadStateStalled;
    case S::NoMedia:
    case S::Loading:
    case S::Invalid: break;
    }
    return LoadStateUnknown;
}

double MoviePlayer::currentPlaybackTime() const
{
    return double(m_backend->position()) / 1000.0;
}

void MoviePlayer::setCurrentPlaybackTime(double seconds)
{
    // Negative times become 0 and fractions of a millisecond are cut off: 2.5 gives 2500 ms, -3
    // gives 0.
    m_backend->setPosition(qint64(std::max(0.0, seconds) * 1000.0));
}

double MoviePlayer::duration() const
{
    return double(std::max<qint64>(0, m_backend->duration())) / 1000.0;
}

double MoviePlayer::playableDuration() const
{
    using S = MoviePlayerBackend::MediaStatus;
    const S status = m_backend->mediaStatus();
    // With position 4000, buffered until 9000 and duration 60000, the answer is 9.0 while
    // Buffering and 60.0 once Buffered.
    qint64 end = std::max(m_backend->position(), m_backend->bufferedUntil());
    if (status == S::Buffered || status == S::EndOfMedia)
        end = std::max(end, m_backend->duration());
    return double(end) / 1000.0;
}

void MoviePlayer::setVolume(double volume)
{
    m_volume = std::clamp(volume, 0.0, 1.0);
    if (m_backend)
        m_backend->setVolume(m_volume);
}

void MoviePlayer::setScalingMode(ScalingMode mode)
{
    m_scalingMode = mode;
    if (m_view)
        m_view->setScalingMode(mode);
}

MoviePlayerView* MoviePlayer::view()
{
    if (!m_view) {
        m_view = new MoviePlayerView;
        m_view->setScalingMode(m_scalingMode);
        // A view first asked for after the failure still has to show it, as failed() had no view
        // to write to.
        if (m_failed)
            m_view->setMessage(FailureText);
        m_backend->setVideoSink(m_view->videoSink());
    }
    return m_view;
}

void MoviePlayer::mediaStatusChanged(MoviePlayerBackend::MediaStatus status)
{
    using S = MoviePlayerBackend::MediaStatus;
    if (status == S::Loading)
        m_sawLoading = true;
    // Comes before the signal and the notification, so their receivers find isPreparedToPlay() up
    // to date.
    updatePrepared();
    emit loadStateChanged(loadState());
    NotificationCenter::defaultCenter().post(LoadStateDidChangeNotification, this);
    if (status == S::Invalid)
        failed();
    else if (status == S::EndOfMedia && !m_stopped)
        finish(FinishReason::PlaybackEnded);
}

void MoviePlayer::backendStateChanged(MoviePlayerBackend::PlaybackState state)
{
    updatePrepared();
    switch (state) {
    case MoviePlayerBackend::PlaybackState::Playing: emit playbackStateChanged(PlaybackState::Playing); break;
    case MoviePlayerBackend::PlaybackState::Paused: emit playbackStateChanged(PlaybackState::Paused); break;
    case MoviePlayerBackend::PlaybackState::Stopped: emit playbackStateChanged(PlaybackState::Stopped); break;
    }
}

void MoviePlayer::failed()
{
    // One failure per address, however many errors the backend reports for it.
    if (m_failed)
        return;
    // Set before the backend is stopped: errors raised by that stop end at the check above, and
    // loadState() already reads Unknown for the receivers below.
    m_failed = true;
    endOpening();
    setPrepared(false);
    // A failed stream plays no more: its pipeline goes, and whoever watches the player's state
    // or its load state sees it stop.
    m_backend->stop();
    if (m_view)
        m_view->setMessage(FailureText);
    emit loadStateChanged(loadState());
    NotificationCenter::defaultCenter().post(LoadStateDidChangeNotification, this);
    finish(FinishReason::PlaybackError);
}

void MoviePlayer::armOpening()
{
    // A running deadline is kept, not restarted: with plays at 0 s and 20 s the stream fails at 30
    // s, not 50 s. pause() does not end it either.
    if (m_prepared || m_opening)
        return;
    QPointer<MoviePlayer> self(this);
    m_opening = Timer::scheduledTimerWithBlock(
        OpeningDeadlineMs,
        [self] {
            if (!self)
                return;
            // Dropped first, so that endOpening() inside failed() does not invalidate the timer
            // now firing, and a play() made in answer to the failure can arm a new one.
            self->m_opening.reset();
            if (!self->m_prepared && !self->m_stopped)
                self->failed();
        },
        false, this);
}

void MoviePlayer::endOpening()
{
    if (m_opening)
        std::exchange(m_opening, nullptr)->invalidate();
}

void MoviePlayer::setPrepared(bool prepared)
{
    // Done before the early return, so a deadline ends even when the prepared state does not
    // change.
    if (prepared)
        endOpening();
    if (prepared == m_prepared)
        return;
    m_prepared = prepared;
    emit preparedToPlayChanged(prepared);
}

void MoviePlayer::updatePrepared()
{
    // m_sawLoading keeps a Loaded status left over from the previous address from counting for the
    // new one.
    if (m_prepared || !m_sawLoading || m_stopped || m_failed || !isLoadedMediaStatus(m_backend->mediaStatus()))
        return;
    // The signal goes out before the initial seek, so a position set by its receiver is overridden
    // when an initial time is pending.
    setPrepared(true);
    if (m_seekInitial) {
        // The seek is made once per address: with an initial time of 12.5 the first load jumps to
        // 12500 ms, while a later stop and play does not jump there again.
        m_seekInitial = false;
        setCurrentPlaybackTime(m_initialPlaybackTime);
    }
}

void MoviePlayer::finish(FinishReason reason)
{
    // Direct receivers of the signal run before the notification's observers, who get the reason
    // as an int, such as 1 for PlaybackError.
    emit playbackDidFinish(reason);
    NotificationCenter::defaultCenter().post(PlaybackDidFinishNotification, this,
                                             {{PlaybackDidFinishReasonUserInfoKey, int(reason)}});
}

} // namespace platform
