/*
 * Appends named events to a text file, one JSON object to a line. Starting stores the settings and
 * raises the flag that event() checks; stopping lowers it, so events are dropped before a start
 * and after a stop. The file is opened for each event and closed when the call returns, so no
 * handle is kept between events.
 */
#include "platform/AnalyticsService.h"

#include "platform/Logging.h"
#include "platform/Paths.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform {

AnalyticsService& AnalyticsService::shared()
{
    static AnalyticsService service;
    return service;
}

void AnalyticsService::startWithAppKey(const QString& appKey, int reportPolicy, const QString& channelId)
{
    m_appKey = appKey;
    m_reportPolicy = reportPolicy;
    m_channelId = channelId;
    m_started = true;
}

void AnalyticsService::stop()
{
    m_started = false;
    m_appKey.clear();
}

QString AnalyticsService::logFilePath()
{
    return Paths::dataDirectory() + QStringLiteral("/analytics.jsonl");
}

void AnalyticsService::event(const QString& name)
{
    event(name, {});
}

void AnalyticsService::event(const QString& name, const QVariantMap& attributes)
{
    if (!m_started || name.isEmpty())
        return;
    // Compact JSON escapes line breaks inside strings, so an event stays on one line whatever its
    // attributes hold.
    const QJsonObject line{
        {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("name"), name},
        {QStringLiteral("attributes"), QJsonObject::fromVariantMap(attributes)},
    };
    QFile file(logFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCWarning(lcPlatform) << "analytics: cannot open the event log:" << file.errorString();
        return;
    }
    // One write per line, so a line is never interleaved with another writer's.
    file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace platform
