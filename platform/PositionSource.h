#pragma once

#include "platform/Error.h"

#include <QFile>
#include <QGeoPositionInfo>
#include <QNmeaPositionInfoSource>
#include <QObject>
#include <QPointer>

namespace platform {

// The device's one position source: a Qt Positioning source replaying an NMEA log in real time
// (its fixes in the device datum, the course of each RMC sentence as its direction). The log is
// the one named for this run (the start option), else the user default "LocationNMEALog"; with
// none, or one that cannot be read, there is no source and isAvailable() is false. Clients
// acquire() the source while they want fixes; it runs while at least one does. Once the log has
// ended the device stays where its last fix put it: while the source runs and the log gives no
// more, that fix is reported again every HoldIntervalMs on the platform clock, stamped with
// the time of the report, so a client that asks later still gets a position.
class PositionSource : public QObject {
    Q_OBJECT
public:
    static inline const QString LogDefaultsKey = QStringLiteral("LocationNMEALog");
    static inline const QString ErrorDomain = QStringLiteral("kCLErrorDomain");
    static constexpr int LocationUnknownError = 0;
    static constexpr qint64 HoldIntervalMs = 2000;

    static PositionSource& shared();

    // The log for this run (overrides the user default); an empty path goes back to the default.
    // A running source starts again on the new log.
    static void setNmeaLogPath(const QString& path);
    static QString nmeaLogPath();

    bool isAvailable();
    void acquire();
    void release();
    bool isRunning() const { return m_clients > 0 && m_source; }
    QGeoPositionInfo lastKnownPosition() const { return m_last; }

    static Error unavailableError();

signals:
    void positionUpdated(const QGeoPositionInfo& position);
    void failed(const platform::Error& error);

private:
    PositionSource() = default;
    void open();
    void close();
    void scheduleHold();
    void hold();

    QPointer<QNmeaPositionInfoSource> m_source;
    QPointer<QFile> m_file;
    QString m_openedPath;
    int m_clients = 0;
    QGeoPositionInfo m_last;
    bool m_freshSinceHold = false; // the log gave a fix since the last hold check
    quint64 m_holdId = 0;
    static inline QString s_runPath;
};

} // namespace platform
