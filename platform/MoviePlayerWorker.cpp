/*
 * Runs each media backend on a thread of its own and lets callers reach it by number instead of by
 * pointer. start() records a worker and queues the building of its backend, and send() queues
 * commands to the same thread, where they run in order. The backend's signals are passed on by the
 * worker's, while frames wait in a single slot for takeFrame(). retire() and finishAll() queue
 * teardown(), which destroys the backend on its own thread, removes the worker from the registry
 * and ends the thread. Looking up a worker and posting to it happen under one registry lock, so
 * the worker cannot vanish in between.
 */
#include "platform/MoviePlayerWorker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QVideoSink>

#include <malloc.h>

#include <utility>

namespace platform {

namespace {

struct WorkerRegistry {
    QMutex mutex;
    QHash<quint64, MoviePlayerWorker*> workers;
    // The spare worker of each kind.
    QHash<QString, quint64> spares;
    // Read and written on the application's thread only (where the thread objects live).
    QList<QPointer<QThread>> threads;
    // Incremented before use, so ids start at 1 and 0 never names a worker; takeSpare() relies on
    // that.
    quint64 lastId = 0;
    // While set, start() returns nullptr, so no worker appears while the exit routine waits for
    // the others.
    bool closed = false;
    // Whether the exit routine is registered with the present application object.
    bool exitRoutine = false;
    int exitWaitMs = MoviePlayerWorker::ExitWaitMs;
};

WorkerRegistry& workerRegistry()
{
    // Never destroyed: a thread that the end of the application stopped waiting for still
    // removes its worker while the process's globals go.
    static auto* registry = new WorkerRegistry;
    return *registry;
}

void finishWorkersAtExit()
{
    {
        WorkerRegistry& registry = workerRegistry();
        QMutexLocker lock(&registry.mutex);
        registry.closed = true;
        registry.exitRoutine = false; // a later application object registers again
    }
    // Called without the mutex held: finishAll() and each teardown() lock it, and QMutex is not
    // recursive.
    MoviePlayerWorker::finishAll(workerRegistry().exitWaitMs);
    QMutexLocker lock(&workerRegistry().mutex);
    workerRegistry().closed = false;
}

} // namespace

MoviePlayerWorker::MoviePlayerWorker(quint64 id)
    : m_id(id)
{
}

MoviePlayerWorker::~MoviePlayerWorker() = default;

MoviePlayerWorker* MoviePlayerWorker::start(BackendFactory factory,
                                            const std::function<void(MoviePlayerWorker*)>& connect)
{
    WorkerRegistry& registry = workerRegistry();
    QMutexLocker lock(&registry.mutex);
    // Without an application object there is nothing whose end would finish the worker.
    if (registry.closed || !QCoreApplication::instance())
        return nullptr;
    if (!registry.exitRoutine) {
        registry.exitRoutine = true;
        qAddPostRoutine(&finishWorkersAtExit);
    }
    // Drops the entries whose thread object has been deleted, which their guarded pointers show as
    // null.
    registry.threads.removeAll(QPointer<QThread>());
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("movie player"));
    auto* worker = new MoviePlayerWorker(++registry.lastId);
    worker->moveToThread(thread);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    registry.workers.insert(worker->m_id, worker);
    registry.threads.append(thread);
    // Unlocked before the callback, which may itself call functions here that take the mutex.
    lock.unlock();
    if (connect)
        connect(worker);
    // Queued after the callback has made its connections, so signals raised while building already
    // reach the caller. The call waits in the queue until the thread's event loop runs.
    QMetaObject::invokeMethod(worker, [worker, factory = std::move(factory)] { worker->build(factory); },
                              Qt::QueuedConnection);
    thread->start();
    return worker;
}

// Runs on the worker's thread, so that the backend and the timer belong to it. If the factory
// returns null the worker lives on without a backend, and commands sent to it run nothing.
void MoviePlayerWorker::build(const BackendFactory& factory)
{
    m_backend = factory();
    if (!m_backend)
        return;
    MoviePlayerBackend* backend = m_backend.get();
    using Backend = MoviePlayerBackend;
    QObject::connect(backend, &Backend::mediaStatusChanged, this,
                     [this](Backend::MediaStatus status) { emit mediaStatusChanged(int(status)); });
    m_positionTimer = new QTimer(this);
    m_positionTimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_positionTimer, &QTimer::timeout, this, [this] {
        reportPosition();
        // Just after a start the position is read at the short interval, until it has moved past 0
        // or the ticks run out. A count of 3 with the position still at 0 goes 2, 1, 0, and the
        // third tick switches to the normal interval.
        if (m_startWatchTicks > 0 && (--m_startWatchTicks == 0 || m_reportedPosition > 0)) {
            m_startWatchTicks = 0;
            m_positionTimer->setInterval(PositionIntervalMs);
        }
    });
    QObject::connect(backend, &Backend::playbackStateChanged, this, [this](Backend::PlaybackState state) {
        if (state == Backend::PlaybackState::Playing) {
            // Resuming from a later position sets this too, but the first tick then ends the
            // watch, the reported position being above 0.
            m_startWatchTicks = StartWatchMs / StartPositionIntervalMs;
            m_positionTimer->start(StartPositionIntervalMs);
        } else {
            m_positionTimer->stop();
        }
        // Carries the number of the last command run, so a receiver can tell which command a state
        // change follows.
        emit playbackStateChanged(int(state), m_command);
    });
    QObject::connect(backend, &Backend::durationChanged, this, &MoviePlayerWorker::durationChanged);
    QObject::connect(backend, &Backend::positionChanged, this, &MoviePlayerWorker::reportPosition);
    QObject::connect(backend, &Backend::errorOccurred, this, &MoviePlayerWorker::errorOccurred);
}

// Called by the timer and by the backend's own signal; comparing with the last reported value
// keeps one position from being sent twice. A change of the buffered end alone is not reported
// until the position changes.
void MoviePlayerWorker::reportPosition()
{
    if (!m_backend)
        return;
    const qint64 position = m_backend->position();
    if (position == m_reportedPosition)
        return;
    m_reportedPosition = position;
    emit positionChanged(position, m_backend->bufferedUntil());
}

MoviePlayerWorker* MoviePlayerWorker::takeSpare(const QString& kind,
                                                const std::function<void(MoviePlayerWorker*)>& connect)
{
    WorkerRegistry& registry = workerRegistry();
    QMutexLocker lock(&registry.mutex);
    // take() removes the spare, so it is handed out once. For a kind without one it gives 0, which
    // finds no worker.
    MoviePlayerWorker* worker = registry.workers.value(registry.spares.take(kind));
    if (!worker || worker->m_retiring)
        return nullptr;
    lock.unlock();
    // Workers are retired from the application's thread only: this one stays until it is.
    if (connect)
        connect(worker);
    return worker;
}

// Keeps at most one spare for each kind. The lock is released before start(), which takes it
// itself; if start() returns null, nothing is kept.
void MoviePlayerWorker::keepSpare(const QString& kind, BackendFactory factory)
{
    {
        QMutexLocker lock(&workerRegistry().mutex);
        if (workerRegistry().spares.contains(kind))
            return;
    }
    if (MoviePlayerWorker* worker = start(std::move(factory), {})) {
        QMutexLocker lock(&workerRegistry().mutex);
        workerRegistry().spares.insert(kind, worker->id());
    }
}

// True means that the command was queued, not that it ran or succeeded. False means that the
// worker is gone or retiring.
bool MoviePlayerWorker::send(quint64 id, quint64 command, Command run)
{
    WorkerRegistry& registry = workerRegistry();
    QMutexLocker lock(&registry.mutex);
    MoviePlayerWorker* worker = registry.workers.value(id);
    if (!worker || worker->m_retiring)
        return false;
    // Posted under the lock: retire() sets its mark under the same one, so no command is queued
    // behind the teardown.
    QMetaObject::invokeMethod(
        worker,
        [worker, command, run = std::move(run)] {
            // Set before the command runs, so state changes raised from within it already carry
            // its number.
            worker->m_command = command;
            if (worker->m_backend)
                run(*worker->m_backend);
        },
        Qt::QueuedConnection);
    return true;
}

void MoviePlayerWorker::setFramesWanted(quint64 id, bool wanted)
{
    WorkerRegistry& registry = workerRegistry();
    QMutexLocker lock(&registry.mutex);
    MoviePlayerWorker* worker = registry.workers.value(id);
    if (!worker || worker->m_retiring)
        return;
    QMetaObject::invokeMethod(worker, [worker, wanted] { worker->attachFrames(wanted); }, Qt::QueuedConnection);
}

void MoviePlayerWorker::attachFrames(bool wanted)
{
    if (!m_backend)
        return;
    // The sink is made once, on this thread, and kept when frames are no longer wanted; only the
    // backend is detached from it.
    if (wanted && !m_sink) {
        m_sink = new QVideoSink(this);
        // Frames arrive on the pipeline's threads: only the newest waits to be taken.
        QObject::connect(
            m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) { offerFrame(frame); },
            Qt::DirectConnection);
    }
    m_backend->setVideoSink(wanted ? m_sink : nullptr);
}

// Keeps only the newest frame and signals once until it is taken: if A, B and C arrive before
// takeFrame(), it returns C after a single frameReady.
void MoviePlayerWorker::offerFrame(const QVideoFrame& frame)
{
    if (!frame.isValid())
        return;
    QMutexLocker lock(&m_frameMutex);
    m_frame = frame;
    if (m_framePosted)
        return;
    m_framePosted = true;
    // A slot connected directly may call takeFrame(), which locks this mutex again.
    lock.unlock();
    emit frameReady();
}

QVideoFrame MoviePlayerWorker::takeFrame(quint64 id)
{
    WorkerRegistry& registry = workerRegistry();
    QMutexLocker lock(&registry.mutex);
    MoviePlayerWorker* worker = registry.workers.value(id);
    if (!worker)
        return {};
    // The registry lock stays held, since teardown() needs it before the worker can go. The order
    // is registry first, then frame; offerFrame() takes only the second.
    QMutexLocker frameLock(&worker->m_frameMutex);
    // Lets the next frame signal again. With no new frame since the last call, the result is an
    // empty one.
    worker->m_framePosted = false;
    return std::exchange(worker->m_frame, QVideoFrame());
}

void MoviePlayerWorker::retire(quint64 id)
{
    WorkerRegistry& registry = workerRegistry();
    QMutexLocker lock(&registry.mutex);
    MoviePlayerWorker* worker = registry.workers.value(id);
    if (!worker || worker->m_retiring)
        return;
    // Set at once, so the teardown is queued a single time and further commands are turned away.
    worker->m_retiring = true;
    QMetaObject::invokeMethod(worker, [worker] { worker->teardown(); }, Qt::QueuedConnection);
}

void MoviePlayerWorker::teardown()
{
    // Nothing of the player's end reaches the driver any more.
    QObject::disconnect(this, nullptr, nullptr, nullptr);
    if (m_positionTimer)
        m_positionTimer->stop();
    if (m_backend) {
        // Cut before stop(), whose state changes would otherwise still run the handlers made in
        // build().
        m_backend->disconnect(this);
        m_backend->stop();
        // The backend is destroyed before the sink it may still be delivering to.
        m_backend.reset();
    }
    delete m_sink;
    m_sink = nullptr;
    {
        WorkerRegistry& registry = workerRegistry();
        QMutexLocker lock(&registry.mutex);
        registry.workers.remove(m_id);
        // A spare that is torn down must not stay listed, or keepSpare() would take its kind as
        // provided for.
        registry.spares.removeIf([this](const auto& spare) { return spare.value() == m_id; });
    }
    QThread* thread = this->thread();
    deleteLater(); // when the thread ends
    thread->quit();
}

// Asks the remaining workers to tear down and waits for the threads, including those of workers
// already retiring. Returns false if a thread is still running when the time is up.
bool MoviePlayerWorker::finishAll(int timeoutMs)
{
    WorkerRegistry& registry = workerRegistry();
    QList<QPointer<QThread>> threads;
    {
        QMutexLocker lock(&registry.mutex);
        for (MoviePlayerWorker* worker : std::as_const(registry.workers)) {
            if (worker->m_retiring)
                continue;
            worker->m_retiring = true;
            QMetaObject::invokeMethod(worker, [worker] { worker->teardown(); }, Qt::QueuedConnection);
        }
        // Copied so that the wait runs without the lock, which each teardown() needs in order to
        // finish.
        threads = registry.threads;
    }
    // One deadline for all the threads together: of 3000 ms, a first thread that takes 2000 leaves
    // 1000 for the rest.
    QDeadlineTimer deadline(timeoutMs);
    bool all = true;
    for (const QPointer<QThread>& thread : std::as_const(threads)) {
        if (thread && !thread->wait(deadline))
            all = false;
    }
    return all;
}

void MoviePlayerWorker::setExitWait(int ms)
{
    QMutexLocker lock(&workerRegistry().mutex);
    workerRegistry().exitWaitMs = ms;
}

void MoviePlayerWorker::boundMemoryPools()
{
    // A value set in the environment takes precedence. The limit does not remove arenas that
    // malloc already has, so it works best before threads start.
    if (qEnvironmentVariableIsEmpty("MALLOC_ARENA_MAX"))
        mallopt(M_ARENA_MAX, MemoryPools);
}

int MoviePlayerWorker::runningThreads()
{
    WorkerRegistry& registry = workerRegistry();
    QMutexLocker lock(&registry.mutex);
    int running = 0;
    for (const QPointer<QThread>& thread : std::as_const(registry.threads)) {
        // A thread that is recorded but not yet started counts as running too, because
        // isFinished() is still false for it.
        if (thread && !thread->isFinished())
            ++running;
    }
    return running;
}

} // namespace platform
