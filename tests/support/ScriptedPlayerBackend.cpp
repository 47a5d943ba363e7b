/*
 * Logs each control call in calls and changes the playback state at once, while the test supplies
 * status, duration, position and errors through the report methods. Playback state and status
 * signal only a change; reported durations, positions and errors signal every time. A stopGate,
 * when set, can hold stop on a worker thread until the test opens it.
 */
#include "tests/support/ScriptedPlayerBackend.h"

#include <QCoreApplication>
#include <QThread>

namespace testsupport {

void ScriptedPlayerBackend::setSource(const QUrl& url)
{
    source = url;
    calls << QStringLiteral("source ") + url.toString();
    setState(PlaybackState::Stopped);
    m_position = 0;
    m_duration = 0;
    // Passing through NoMedia makes Loading a change even when the former source was still
    // loading; otherwise reportStatus would drop it. Position and duration go to 0 without a
    // signal.
    reportStatus(MediaStatus::NoMedia);
    if (!url.isEmpty())
        reportStatus(MediaStatus::Loading);
}

void ScriptedPlayerBackend::play()
{
    calls << QStringLiteral("play");
    setState(PlaybackState::Playing);
}

void ScriptedPlayerBackend::pause()
{
    calls << QStringLiteral("pause");
    setState(PlaybackState::Paused);
}

void ScriptedPlayerBackend::StopGate::open()
{
    std::lock_guard lock(m_mutex);
    // Nothing closes the gate again, so later stops pass straight through.
    m_open = true;
    m_opened.notify_all();
}

int ScriptedPlayerBackend::StopGate::waiting() const
{
    std::lock_guard lock(m_mutex);
    return m_waiting;
}

int ScriptedPlayerBackend::StopGate::stopsOnApplicationThread() const
{
    std::lock_guard lock(m_mutex);
    return m_onApplicationThread;
}

void ScriptedPlayerBackend::StopGate::pass()
{
    std::unique_lock lock(m_mutex);
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
        ++m_onApplicationThread;
        return;
    }
    // The wait releases the mutex, so another thread can read the count through waiting while this
    // one is held.
    ++m_waiting;
    m_opened.wait(lock, [this] { return m_open; });
    --m_waiting;
}

void ScriptedPlayerBackend::stop()
{
    // The gate comes first: while a stop is held, calls does not list it and the state is
    // unchanged.
    if (stopGate)
        stopGate->pass();
    calls << QStringLiteral("stop");
    setState(PlaybackState::Stopped);
    m_position = 0;
}

void ScriptedPlayerBackend::setPosition(qint64 ms)
{
    calls << QStringLiteral("seek %1").arg(ms);
    reportPosition(ms);
}

void ScriptedPlayerBackend::reportStatus(MediaStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit mediaStatusChanged(status);
}

void ScriptedPlayerBackend::reportDuration(qint64 ms)
{
    m_duration = ms;
    emit durationChanged(ms);
}

void ScriptedPlayerBackend::reportPosition(qint64 ms)
{
    // Stored before the signal, so a slot that asks position gets the new value.
    m_position = ms;
    emit positionChanged(ms);
}

void ScriptedPlayerBackend::reportError(const QString& description)
{
    emit errorOccurred(description);
}

void ScriptedPlayerBackend::setState(PlaybackState state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit playbackStateChanged(state);
}

} // namespace testsupport
