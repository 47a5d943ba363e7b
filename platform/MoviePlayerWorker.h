#pragma once

#include "platform/MoviePlayerBackend.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QVideoFrame>

#include <functional>
#include <memory>

class QTimer;
class QVideoSink;

namespace platform {

// One movie player backend on a thread of its own. The backend is made, driven, stopped and
// released on that thread, so nothing its media pipeline waits for (a stop, a release, a slow or
// frozen server) holds the thread that drives it. Workers are reached by id: commands run in
// the order given; reports come back as the worker's signals (emitted on its thread); retire()
// hands the worker its teardown and returns at once; the worker and its thread end when the
// backend has been released. When the application object goes, every worker is retired and the
// threads are waited for, a bounded time: a pipeline that never lets go does not hold the exit.
class MoviePlayerWorker : public QObject {
    Q_OBJECT
public:
    using BackendFactory = std::function<std::unique_ptr<MoviePlayerBackend>()>;
    using Command = std::function<void(MoviePlayerBackend&)>;
    // The longest the end of the application waits for the workers' threads, unless set: a
    // pipeline still running when the process tears down its globals takes the process down
    // with it, and on a busy machine an ordinary stop can take a few seconds.
    static constexpr int ExitWaitMs = 10000;
    // The wait of a process that ends at once when a worker still holds after it
    // (Application::finishProcess()): a stream whose server froze holds its pipeline for good,
    // and a user who quits sees the program end.
    static constexpr int QuitWaitMs = 500;
    static void setExitWait(int ms);
    // Memory pools of glibc's allocator for the whole process (see boundMemoryPools()).
    static constexpr int MemoryPools = 4;
    // How often a playing backend's position is read: often until it first moves after a play
    // (that tells that sound plays), for at most StartWatchMs, then less often.
    static constexpr int StartPositionIntervalMs = 2;
    static constexpr int StartWatchMs = 3000;
    static constexpr int PositionIntervalMs = 20;

    // A new worker whose thread makes its backend with factory; connect runs before the thread
    // starts (to connect the signals). Nullptr once the application is ending.
    static MoviePlayerWorker* start(BackendFactory factory, const std::function<void(MoviePlayerWorker*)>& connect);
    quint64 id() const { return m_id; }

    // A spare worker of the kind, made ahead by keepSpare() (thread running, backend made, given
    // nothing yet), taken for use: connect runs before it is returned. Nullptr when none is ready.
    static MoviePlayerWorker* takeSpare(const QString& kind, const std::function<void(MoviePlayerWorker*)>& connect);
    // Makes a spare worker of the kind with factory, unless one is kept already.
    static void keepSpare(const QString& kind, BackendFactory factory);
    // Runs command with the backend on the worker's thread; command counts it for the playback
    // states reported after it. False (and nothing runs) for a worker that is retired or gone.
    static bool send(quint64 id, quint64 command, Command run);
    // Video frames: with wanted, a video sink of the worker's own takes the backend's frames and
    // frameReady() tells of the newest; takeFrame() takes it.
    static void setFramesWanted(quint64 id, bool wanted);
    static QVideoFrame takeFrame(quint64 id);
    // Stops and releases the backend on the worker's thread, then ends the worker and its thread.
    // Returns at once; later commands to the worker are dropped.
    static void retire(quint64 id);
    // Retires every worker and waits at most timeoutMs, altogether, for their threads to end;
    // false when some still run.
    static bool finishAll(int timeoutMs);
    // Threads of workers that have not ended yet.
    static int runningThreads();
    // Every play starts threads (its worker's and its pipeline's), and glibc gives threads
    // memory pools of their own, up to eight per core, each keeping what it held: the process
    // grew with every play. Called once at the start of the process, before its threads, it
    // bounds the pools to MemoryPools; a MALLOC_ARENA_MAX given in the environment stays.
    static void boundMemoryPools();

signals:
    // The backend's reports, with the enumerations as int; a playback state carries the count of
    // the last command run before it.
    void mediaStatusChanged(int status);
    void playbackStateChanged(int state, quint64 command);
    void durationChanged(qint64 ms);
    void positionChanged(qint64 ms, qint64 bufferedUntil);
    void errorOccurred(const QString& description);
    // A new video frame waits (once until taken).
    void frameReady();

private:
    explicit MoviePlayerWorker(quint64 id);
    ~MoviePlayerWorker() override;
    void build(const BackendFactory& factory);
    void attachFrames(bool wanted);
    void offerFrame(const QVideoFrame& frame);
    void reportPosition();
    void teardown();

    const quint64 m_id;
    std::unique_ptr<MoviePlayerBackend> m_backend;
    QVideoSink* m_sink = nullptr;
    // While playing, the position is read often: the first one above 0 tells that sound plays.
    QTimer* m_positionTimer = nullptr;
    int m_startWatchTicks = 0; // quick reads left before the position first moves
    qint64 m_reportedPosition = -1;
    quint64 m_command = 0;
    bool m_retiring = false; // guarded by the workers' registry
    QMutex m_frameMutex;
    QVideoFrame m_frame;
    bool m_framePosted = false;
};

} // namespace platform
