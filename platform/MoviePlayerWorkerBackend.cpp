/*
 * Plays through one worker at a time, kept by its id, and mirrors its reports in members that the
 * getters read. Commands pass through send(), which numbers them; reports arrive by the queued
 * connections of attach(), which check the worker's id and, for playback states, the command
 * number. The address and volume outlive a worker, so play() or pause() after a stop can start a
 * fresh one and hand them over. The small set helpers at the end signal a change only when the
 * value differs.
 */
#include "platform/MoviePlayerWorkerBackend.h"

#include <QVideoSink>

#include <utility>

namespace platform {

MoviePlayerWorkerBackend::MoviePlayerWorkerBackend(BackendFactory factory, std::function<void()> prepare,
                                                   QString spareKind, QObject* parent)
    : MoviePlayerBackend(parent)
    , m_factory(std::move(factory))
    , m_prepare(std::move(prepare))
    , m_spareKind(std::move(spareKind))
{
}

MoviePlayerWorkerBackend::~MoviePlayerWorkerBackend()
{
    retireWorker();
}

// Returns false, with m_worker unchanged, when no worker can be had. Callers make sure that none
// is current, as the id is overwritten.
bool MoviePlayerWorkerBackend::startWorker()
{
    if (m_prepare)
        m_prepare();
    const auto attachTo = [this](MoviePlayerWorker* w) { attach(w); };
    MoviePlayerWorker* worker = m_spareKind.isEmpty() ? nullptr : MoviePlayerWorker::takeSpare(m_spareKind, attachTo);
    if (!worker)
        worker = MoviePlayerWorker::start(m_factory, attachTo);
    if (!worker)
        return false;
    // The connections made by attach() compare against this id when a report is delivered.
    // Delivery is queued to this thread, so none can come before the id is set.
    m_worker = worker->id();
    // Copied, since the command runs on the worker's thread and must not read members there.
    const double volume = m_volume;
    send([volume](MoviePlayerBackend& b) { b.setVolume(volume); });
    if (m_sink)
        MoviePlayerWorker::setFramesWanted(m_worker, true);
    send([url = m_source](MoviePlayerBackend& b) { b.setSource(url); });
    // The next spare is made once this one has started (or failed), not while it starts.
    m_spareDue = !m_spareKind.isEmpty();
    return true;
}

void MoviePlayerWorkerBackend::makeSpareWhenDue()
{
    // Clears the flag first, so a started worker leads to one request at most, whether movement,
    // an error or its retirement comes first.
    if (std::exchange(m_spareDue, false))
        MoviePlayerWorker::keepSpare(m_spareKind, m_factory);
}

void MoviePlayerWorkerBackend::attach(MoviePlayerWorker* w)
{
    const quint64 id = w->id();
    // Evaluated at delivery: a report queued before retireWorker() finds m_worker at 0 or at a
    // newer id and is dropped.
    const auto current = [this, id] { return id == m_worker; };
    connect(
        w, &MoviePlayerWorker::mediaStatusChanged, this,
        [this, current](int status) {
            if (current())
                setStatus(MediaStatus(status));
        },
        Qt::QueuedConnection);
    connect(
        w, &MoviePlayerWorker::playbackStateChanged, this,
        [this, current](int state, quint64 command) {
            // With volume as command 1, source as 2 and play as 3, m_stateCommand is 3: a state
            // reported after command 2 is dropped, one after 3 passes.
            if (current() && command >= m_stateCommand)
                setState(PlaybackState(state));
        },
        Qt::QueuedConnection);
    connect(
        w, &MoviePlayerWorker::durationChanged, this,
        [this, current](qint64 ms) {
            if (current())
                setDuration(ms);
        },
        Qt::QueuedConnection);
    connect(
        w, &MoviePlayerWorker::positionChanged, this,
        [this, current](qint64 ms, qint64 bufferedUntil) {
            if (!current())
                return;
            // Stored before the position is signalled, so a slot that reads bufferedUntil() gets
            // the matching value.
            m_bufferedUntil = bufferedUntil;
            setPositionReported(ms);
            if (ms > 0)
                makeSpareWhenDue();
        },
        Qt::QueuedConnection);
    connect(
        w, &MoviePlayerWorker::errorOccurred, this,
        [this, current](const QString& description) {
            if (!current())
                return;
            makeSpareWhenDue();
            emit errorOccurred(description);
        },
        Qt::QueuedConnection);
    connect(
        w, &MoviePlayerWorker::frameReady, this,
        [this, current, id] {
            if (!current())
                return;
            // Taken even without a sink, because frameReady() comes only once until the frame is
            // taken.
            const QVideoFrame frame = MoviePlayerWorker::takeFrame(id);
            if (m_sink && frame.isValid())
                m_sink->setVideoFrame(frame);
        },
        Qt::QueuedConnection);
}

void MoviePlayerWorkerBackend::retireWorker()
{
    if (!m_worker)
        return;
    makeSpareWhenDue();
    MoviePlayerWorker::retire(std::exchange(m_worker, 0));
}

void MoviePlayerWorkerBackend::send(MoviePlayerWorker::Command command, bool setsState)
{
    // The count runs on across workers, so the commands of a new worker are above the
    // m_stateCommand of an old one and its states pass.
    const quint64 count = ++m_commands;
    if (setsState)
        m_stateCommand = count;
    MoviePlayerWorker::send(m_worker, count, std::move(command));
}

void MoviePlayerWorkerBackend::setSource(const QUrl& url)
{
    // Retired first, so its late reports cannot overwrite the values reset below.
    retireWorker();
    m_source = url;
    m_bufferedUntil = 0;
    setState(PlaybackState::Stopped);
    setDuration(0);
    setPositionReported(0);
    setStatus(MediaStatus::NoMedia);
    if (!url.isEmpty() && startWorker())
        setStatus(MediaStatus::Loading);
}

void MoviePlayerWorkerBackend::play()
{
    if (!m_worker) {
        // After a stop the address loads again, from its start.
        if (m_source.isEmpty() || !startWorker())
            return;
        setStatus(MediaStatus::Loading);
    }
    send([](MoviePlayerBackend& b) { b.play(); }, true);
    setState(PlaybackState::Playing);
}

void MoviePlayerWorkerBackend::pause()
{
    if (!m_worker) {
        if (m_source.isEmpty() || !startWorker())
            return;
        setStatus(MediaStatus::Loading);
    }
    send([](MoviePlayerBackend& b) { b.pause(); }, true);
    setState(PlaybackState::Paused);
}

void MoviePlayerWorkerBackend::stop()
{
    // Read before retireWorker() clears the id; the address stays for the next play().
    const bool loaded = m_worker != 0;
    retireWorker();
    m_bufferedUntil = 0;
    setState(PlaybackState::Stopped);
    setPositionReported(0);
    if (loaded && !m_source.isEmpty())
        setStatus(MediaStatus::Loaded);
}

void MoviePlayerWorkerBackend::setPosition(qint64 ms)
{
    if (!m_worker)
        return;
    send([ms](MoviePlayerBackend& b) { b.setPosition(ms); });
    setPositionReported(ms);
}

void MoviePlayerWorkerBackend::setVolume(double volume)
{
    m_volume = volume;
    if (m_worker)
        send([volume](MoviePlayerBackend& b) { b.setVolume(volume); });
}

void MoviePlayerWorkerBackend::setVideoSink(QVideoSink* sink)
{
    m_sink = sink;
    if (m_worker)
        MoviePlayerWorker::setFramesWanted(m_worker, sink != nullptr);
}

void MoviePlayerWorkerBackend::setStatus(MediaStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit mediaStatusChanged(status);
}

void MoviePlayerWorkerBackend::setState(PlaybackState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit playbackStateChanged(state);
}

void MoviePlayerWorkerBackend::setDuration(qint64 ms)
{
    if (ms == m_duration)
        return;
    m_duration = ms;
    emit durationChanged(ms);
}

void MoviePlayerWorkerBackend::setPositionReported(qint64 ms)
{
    if (ms == m_position)
        return;
    m_position = ms;
    emit positionChanged(ms);
}

} // namespace platform
