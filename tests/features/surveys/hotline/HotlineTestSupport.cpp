#include "tests/features/surveys/hotline/HotlineTestSupport.h"

#include "features/surveys/hotline/QNHotlineTool.h"
#include "platform/NetworkStatusMonitor.h"
#include "platform/UserDefaults.h"

#include <QJsonDocument>

namespace hotlinetest {

void HotlineStation::SetUp()
{
    databasePath = folder.filePath(QStringLiteral("dulm.sqlite"));
    QNHotlineTool::setDatabasePath(databasePath);
    station.keys.passwords.insert(QStringLiteral("7"), QStringLiteral("secret"));
    api = standin::StationApiStandIn::install(station.server, station.keys);
    hotlines = standin::HotlineApiStandIn::install(station.server, *api);
    setOnline(true);
}

void HotlineStation::TearDown()
{
    QNHotlineTool::setDatabasePath({});
    QNHotlineTool::setInsertObserver({});
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(
        platform::NetworkStatusMonitor::ForcedStatusSetting);
}

void HotlineStation::setOnline(bool online)
{
    platform::UserDefaults::standardUserDefaults().setObject(online ? QStringLiteral("wifi") : QStringLiteral("none"),
                                                             platform::NetworkStatusMonitor::ForcedStatusSetting);
}

void HotlineStation::logIn()
{
    stationtest::StationFixture::logIn(7, QStringLiteral("secret"));
}

QList<standin::HttpRequest> HotlineStation::requestsTo(const QString& modulePath) const
{
    return station.server.requestsTo(QStringLiteral("/api/") + modulePath + QStringLiteral(".json"));
}

void HotlineStation::answerList(const QJsonArray& items)
{
    api->action(QStringLiteral("hotline/list"), [items](const standin::StationApiStandIn::Call&) {
        return standin::HttpResponse::json(
            QJsonDocument(QJsonObject{{"ret", 0}, {"data", QJsonObject{{"tel_items", items}}}}).toJson());
    });
}

QJsonObject HotlineStation::item(int id, const QString& name, const QString& tel, const QString& group, int status)
{
    return QJsonObject{{"item_id", id},    {"num_name", name}, {"tel", tel},         {"tel_description", ""},
                       {"status", status}, {"group_id", 1},    {"group_name", group}};
}

QString HotlineStation::describe(const QNHotlineDirectory& directory)
{
    QStringList groups;
    for (const auto& group : directory) {
        QStringList entries;
        for (const auto& hotline : group->objects)
            entries << hotline->num_name + QLatin1Char(' ') + hotline->tel;
        groups << group->group_name + QStringLiteral(": ") + entries.join(QStringLiteral(", "));
    }
    return groups.join(QStringLiteral(" | "));
}

} // namespace hotlinetest
