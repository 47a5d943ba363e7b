/*
 * Requests transit plans and reduces the JSON answer to a hint and an optional plan list. start()
 * takes the key from accessKey(), builds the fields with query() and sends them; the reply goes
 * through resultOfAnswer() and out as finished(). The counter m_latest links each reply to its
 * request, so a newer start() silences the older ones.
 */
#include "features/coupons/QNCouponTransitQuery.h"

#include "base/ZRAppConfig.h"
#include "platform/CredentialStore.h"
#include "platform/MapServiceRequest.h"

#include <QJsonArray>
#include <QPointer>
#include <QUrl>

namespace qncoupontransitquery {

QString endText(const QNCouponTransitQuery::End& end)
{
    // Latitude comes first, with six decimals: 31.23 and 121.47 give "31.230000,121.470000",
    // preceded by the name and a bar when there is one.
    const QString position = QString::asprintf("%.6f,%.6f", end.latitude, end.longitude);
    return end.name ? *end.name + QLatin1Char('|') + position : position;
}

QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace qncoupontransitquery

QNCouponTransitQuery::QNCouponTransitQuery(QObject* parent)
    : QObject(parent)
{
}

QString QNCouponTransitQuery::accessKey()
{
    const QString key = platform::CredentialStore::shared().secret(AccessKeySetting);
    // Only a null secret falls back to the configured map key; a stored empty one counts as set.
    return key.isNull() ? ZRAppConfig::shareInstance().mapKey() : key;
}

QUrlQuery QNCouponTransitQuery::query(const End& origin, const End& destination, const QString& accessKey)
{
    using qncoupontransitquery::encoded;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mode"), QStringLiteral("transit"));
    query.addQueryItem(QStringLiteral("origin"), encoded(qncoupontransitquery::endText(origin)));
    query.addQueryItem(QStringLiteral("destination"), encoded(qncoupontransitquery::endText(destination)));
    query.addQueryItem(QStringLiteral("region"), QString(QLatin1String("")));
    query.addQueryItem(QStringLiteral("output"), QStringLiteral("json"));
    query.addQueryItem(QStringLiteral("ak"), encoded(accessKey));
    return query;
}

QNCouponTransitQuery::Result QNCouponTransitQuery::resultOfAnswer(const QJsonObject& answer)
{
    if (answer.isEmpty())
        return {QStringLiteral("网络不给力!"), std::nullopt};
    // The default of -1 makes an answer without a numeric status count as a failure, since 0 means
    // success.
    if (answer.value(QLatin1String("status")).toInt(-1) != 0)
        return {answer.value(QLatin1String("message")).toString(), std::nullopt};
    const QJsonArray routes = answer.value(QLatin1String("result")).toObject().value(QLatin1String("routes")).toArray();
    // Having no routes is a valid outcome, so the caller's list is replaced by an empty one. The
    // two failures above return no list, and the caller keeps what it has.
    if (routes.isEmpty())
        return {QStringLiteral("亲, 无结果"), QList<QJsonObject>()};
    QList<QJsonObject> plans;
    // The plans of all routes are joined into one list in the order of the answer; entries that
    // are not objects are skipped.
    for (const QJsonValue& route : routes) {
        for (const QJsonValue& plan : route.toObject().value(QLatin1String("scheme")).toArray()) {
            if (plan.isObject())
                plans.append(plan.toObject());
        }
    }
    return {QString(), plans};
}

void QNCouponTransitQuery::start(const End& origin, const End& destination)
{
    // After two quick starts numbered 1 and 2, the first reply finds m_latest at 2 and is dropped.
    // The guarded pointer is tested before the number because the object may be gone by then.
    const int number = ++m_latest;
    QPointer<QNCouponTransitQuery> self(this);
    platform::MapServiceRequest::send(QStringLiteral("direction/v1"), query(origin, destination, accessKey()), this,
                                      [self, number](platform::MapSearchErrorCode, const QJsonObject& answer) {
                                          if (self && number == self->m_latest)
                                              emit self->finished(resultOfAnswer(answer));
                                      });
}
