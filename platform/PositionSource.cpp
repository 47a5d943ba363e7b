/*
 * Shares one replayed NMEA log among counted clients. acquire() and release() start and stop the
 * source, open() builds it on first need, and close() discards it when the log changes. Fixes from
 * the log pass through m_last on their way to positionUpdated(). Alongside, a one-shot timer
 * re-arms itself through hold(), which repeats the last fix once the log has run dry.
 */
#include "platform/PositionSource.h"

#include "platform/Clock.h"
#include "platform/Logging.h"
#include "platform/UserDefaults.h"

#include <QFile>
#include <QNmeaPositionInfoSource>

namespace platform {

PositionSource& PositionSource::shared()
{
    static PositionSource* source = new PositionSource;
    return *source;
}

void PositionSource::setNmeaLogPath(const QString& path)
{
    // Set before open(), which reads it back through nmeaLogPath(). The client count survives
    // close(), so a source in use resumes on the new log.
    s_runPath = path;
    PositionSource& source = shared();
    source.close();
    if (source.m_clients > 0)
        source.open();
}

QString PositionSource::nmeaLogPath()
{
    if (!s_runPath.isEmpty())
        return s_runPath;
    return UserDefaults::standardUserDefaults().stringForKey(LogDefaultsKey);
}

Error PositionSource::unavailableError()
{
    return Error{ErrorDomain, LocationUnknownError, QStringLiteral("location not available: no position source")};
}

bool PositionSource::isAvailable()
{
    if (m_source)
        return true;
    const QString path = nmeaLogPath();
    return !path.isEmpty() && QFile::exists(path);
}

void PositionSource::acquire()
{
    ++m_clients;
    // A later client also tries again when an earlier open() found no readable log.
    if (m_clients == 1 || !m_source)
        open();
}

void PositionSource::release()
{
    if (m_clients == 0)
        return;
    // The source is only paused: it and its file are kept, and the next acquire() restarts them.
    if (--m_clients == 0 && m_source)
        m_source->stopUpdates();
    if (m_clients == 0 && m_holdId) {
        Clock::current().cancel(m_holdId);
        m_holdId = 0;
    }
}

void PositionSource::scheduleHold()
{
    if (m_holdId)
        return;
    m_holdId = Clock::current().scheduleAfter(
        HoldIntervalMs,
        [this] {
            // Cleared first, because scheduleHold() does nothing while an id is set.
            m_holdId = 0;
            hold();
        },
        this);
}

void PositionSource::hold()
{
    if (!isRunning())
        return;
    // A log whose reader has taken its last line and which brought no fix for a whole interval
    // has ended.
    if (!m_freshSinceHold && m_file && m_file->atEnd() && m_last.isValid()) {
        QGeoPositionInfo still = m_last;
        still.setTimestamp(QDateTime::currentDateTimeUtc());
        m_last = still;
        emit positionUpdated(still);
    }
    m_freshSinceHold = false;
    scheduleHold();
}

void PositionSource::open()
{
    if (m_source) {
        m_source->startUpdates();
        scheduleHold();
        return;
    }
    const QString path = nmeaLogPath();
    if (path.isEmpty())
        return;
    auto* source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, this);
    // The file is the source's child, so deleting the source also closes and deletes it.
    auto* file = new QFile(path, source);
    if (!file->open(QIODevice::ReadOnly)) {
        qCWarning(lcPlatform) << "cannot read the NMEA log" << path;
        delete source;
        return;
    }
    m_file = file;
    m_openedPath = path;
    // Lets the source estimate a fix's accuracy from the dilution of precision in the log.
    source->setUserEquivalentRangeError(5.0);
    source->setDevice(file);
    connect(source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo& position) {
        if (!position.coordinate().isValid())
            return;
        m_last = position;
        m_freshSinceHold = true;
        emit positionUpdated(position);
    });
    connect(source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
        if (error == QGeoPositionInfoSource::NoError)
            return;
        emit failed(
            Error{ErrorDomain, LocationUnknownError, QStringLiteral("location source failed (%1)").arg(int(error))});
    });
    m_source = source;
    source->startUpdates();
    scheduleHold();
}

void PositionSource::close()
{
    if (m_source) {
        m_source->stopUpdates();
        // deleteLater() leaves the source alive until the event loop runs; disconnecting keeps its
        // remaining fixes out of m_last.
        m_source->disconnect(this);
        m_source->deleteLater();
    }
    m_source = nullptr;
    m_file = nullptr;
    m_openedPath.clear();
    m_last = {}; // another log is another drive
    if (m_holdId) {
        Clock::current().cancel(m_holdId);
        m_holdId = 0;
    }
}

} // namespace platform
