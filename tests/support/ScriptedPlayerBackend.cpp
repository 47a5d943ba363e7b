#include "tests/support/ScriptedPlayerBackend.h"

namespace testsupport {

void ScriptedPlayerBackend::setSource(const QUrl& url)
{
    source = url;
    calls << QStringLiteral("source ") + url.toString();
    setState(PlaybackState::Stopped);
    m_position = 0;
    m_duration = 0;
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

void ScriptedPlayerBackend::stop()
{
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
