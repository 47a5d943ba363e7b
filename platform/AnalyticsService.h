#pragma once

#include <QString>
#include <QVariantMap>

namespace platform {

// Counts named events with optional attributes. Each event is appended as one JSON line
// ({"time", "name", "attributes"}) to analytics.jsonl in the data folder. The application key
// is held in memory only and never written. Events before start are dropped: the service is
// not running yet.
class AnalyticsService {
public:
    enum ReportPolicy { RealTime = 0, BatchAtLaunch = 1 };

    static AnalyticsService& shared();

    void startWithAppKey(const QString& appKey, int reportPolicy, const QString& channelId = {});
    bool isStarted() const { return m_started; }
    int reportPolicy() const { return m_reportPolicy; }
    QString channelId() const { return m_channelId; }

    void event(const QString& name);
    void event(const QString& name, const QVariantMap& attributes);

    static QString logFilePath();

    // Stops counting (tests and shutdown).
    void stop();

private:
    AnalyticsService() = default;

    bool m_started = false;
    QString m_appKey;
    int m_reportPolicy = BatchAtLaunch;
    QString m_channelId;
};

} // namespace platform
