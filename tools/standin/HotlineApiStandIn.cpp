/*
 * Serves two station actions from a directory read at construction and a set of favourite numbers
 * held per account. Both handlers reduce an entry to the same text id through itemId, and that id
 * is what the sets store. The list merges the two sources at request time, so a change made
 * through the collection action shows in the next list.
 */
#include "tools/standin/HotlineApiStandIn.h"

#include "tools/standin/StandInApis.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace standin {

namespace hotlinestandin {

QJsonArray sampleItems()
{
    return QJsonDocument::fromJson(StandInApis::sampleData(QStringLiteral("station/hotline/list.json")))
        .object()
        .value(QLatin1String("data"))
        .toObject()
        .value(QLatin1String("tel_items"))
        .toArray();
}

QString itemId(const QJsonObject& item)
{
    // The id may be a JSON number or a string; both become text, so 12 and "12" both match a
    // "number_id" of "12".
    const QJsonValue id = item.value(QLatin1String("item_id"));
    return id.isDouble() ? QString::number(id.toInteger()) : id.toString();
}

HttpResponse answer(const QJsonObject& data)
{
    return HttpResponse::json(
        QJsonDocument(QJsonObject{{"ret", 0}, {"desp", QStringLiteral("成功")}, {"data", data}}).toJson());
}

} // namespace hotlinestandin

HotlineApiStandIn::HotlineApiStandIn(HttpServer& server, StationApiStandIn& station)
    : QObject(&server)
    , m_items(hotlinestandin::sampleItems())
{
    station.action(QStringLiteral("hotline/list"), [this](const StationApiStandIn::Call& call) { return list(call); });
    station.action(QStringLiteral("hotline/collection"),
                   [this](const StationApiStandIn::Call& call) { return collection(call); });
}

HotlineApiStandIn* HotlineApiStandIn::install(HttpServer& server, StationApiStandIn& station)
{
    return new HotlineApiStandIn(server, station);
}

QSet<QString> HotlineApiStandIn::favouritesOf(const QString& user) const
{
    const QSet<QString>* favourites = m_favourites.find(user);
    return favourites ? *favourites : QSet<QString>();
}

HttpResponse HotlineApiStandIn::list(const StationApiStandIn::Call& call)
{
    const QSet<QString> favourites = favouritesOf(call.account);
    QJsonArray items;
    for (const QJsonValue& value : std::as_const(m_items)) {
        QJsonObject item = value.toObject();
        // The item is a copy, so the mark goes into this answer alone and m_items stays free of
        // one user's state.
        item.insert(QStringLiteral("status"), favourites.contains(hotlinestandin::itemId(item)) ? 0 : 1);
        items.append(item);
    }
    return hotlinestandin::answer(QJsonObject{{"tel_items", items}});
}

HttpResponse HotlineApiStandIn::collection(const StationApiStandIn::Call& call)
{
    const QString number = call.field(QStringLiteral("number_id"));
    const QString type = call.field(QStringLiteral("type"));
    const bool known = std::any_of(m_items.begin(), m_items.end(), [&](const QJsonValue& item) {
        return hotlinestandin::itemId(item.toObject()) == number;
    });
    // Checked before the set is touched, so a refused call changes nothing; a type other than 0 or
    // 1 gets the same refusal.
    if (!known || (type != QLatin1String("0") && type != QLatin1String("1")))
        return StationApiStandIn::refused(QStringLiteral("号码不存在"));
    // Adding a number twice or removing an absent one leaves the set as it is and is answered like
    // any other call.
    QSet<QString>& favourites = m_favourites.of(call.account);
    if (type == QLatin1String("0"))
        favourites.insert(number);
    else
        favourites.remove(number);
    return hotlinestandin::answer(QJsonObject{{"status", type.toInt()}});
}

} // namespace standin
