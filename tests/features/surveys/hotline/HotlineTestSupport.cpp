#include "tests/features/surveys/hotline/HotlineTestSupport.h"

#include "features/surveys/hotline/QNHotlineTool.h"
#include "platform/NetworkStatusMonitor.h"
#include "platform/UserDefaults.h"

#include <QJsonDocument>

namespace hotlinetest {

namespace {

// The directory the tests start from: names in mixed case, a group far apart in the answer, a
// number in two groups, a key the client does not know, and a name written to break SQL.
const char* const FixtureItems = R"json([
 {
  "item_id": 1,
  "num_name": "报警电话",
  "tel": "110",
  "tel_description": "公安报警",
  "status": 1,
  "group_id": 1,
  "group_name": "紧急求助"
 },
 {
  "item_id": 2,
  "num_name": "急救中心",
  "tel": "120",
  "tel_description": "医疗急救",
  "status": 1,
  "group_id": 1,
  "group_name": "紧急求助"
 },
 {
  "item_id": 3,
  "num_name": "市民热线",
  "tel": "12345",
  "tel_description": "政务服务",
  "status": 1,
  "group_id": 2,
  "group_name": "政务服务",
  "new_field": "一个新的字段"
 },
 {
  "item_id": 4,
  "num_name": "火警",
  "tel": "119",
  "tel_description": "消防",
  "status": 1,
  "group_id": 1,
  "group_name": "紧急求助"
 },
 {
  "item_id": 5,
  "num_name": "Bus 公交查询",
  "tel": "96512",
  "tel_description": "公交线路",
  "status": 1,
  "group_id": 3,
  "group_name": "交通出行"
 },
 {
  "item_id": 6,
  "num_name": "airport 机场问询",
  "tel": "96363",
  "tel_description": "机场",
  "status": 1,
  "group_id": 3,
  "group_name": "交通出行"
 },
 {
  "item_id": 7,
  "num_name": "燃气抢修",
  "tel": "96300",
  "tel_description": "燃气",
  "status": 1,
  "group_id": 2,
  "group_name": "政务服务"
 },
 {
  "item_id": 8,
  "num_name": "交通事故报警",
  "tel": "122",
  "tel_description": "交警",
  "status": 1,
  "group_id": 1,
  "group_name": "紧急求助"
 },
 {
  "item_id": 9,
  "num_name": "出租车投诉",
  "tel": "96300",
  "tel_description": "投诉",
  "status": 1,
  "group_id": 3,
  "group_name": "交通出行"
 },
 {
  "item_id": 10,
  "num_name": "'); DROP TABLE t_hotlines; --",
  "tel": "1000000",
  "tel_description": "名字里有 SQL",
  "status": 1,
  "group_id": 4,
  "group_name": "其他"
 },
 {
  "item_id": 11,
  "num_name": "Airport 大巴",
  "tel": "5730000",
  "tel_description": "机场大巴",
  "status": 1,
  "group_id": 3,
  "group_name": "交通出行"
 },
 {
  "item_id": 12,
  "num_name": "消费者投诉",
  "tel": "12315",
  "tel_description": "市场监管",
  "status": 1,
  "group_id": 2,
  "group_name": "政务服务"
 }
])json";

} // namespace

void HotlineStation::SetUp()
{
    databasePath = folder.filePath(QStringLiteral("dulm.sqlite"));
    QNHotlineTool::setDatabasePath(databasePath);
    // logIn() presents this same id and password, so the two places have to change together.
    station.keys.passwords.insert(QStringLiteral("7"), QStringLiteral("secret"));
    api = standin::StationApiStandIn::install(station.server, station.keys);
    installHotlines();
    setOnline(true);
}

void HotlineStation::installHotlines()
{
    hotlines = standin::HotlineApiStandIn::install(station.server, *api);
    hotlines->setItems(QJsonDocument::fromJson(FixtureItems).array());
}

void HotlineStation::TearDown()
{
    // Without these resets the tool would keep a path into this test's temporary folder, and an
    // observer set by one test could be called during another.
    QNHotlineTool::setDatabasePath({});
    QNHotlineTool::setInsertObserver({});
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(
        platform::NetworkStatusMonitor::ForcedStatusSetting);
}

void HotlineStation::setOnline(bool online)
{
    // The value stays in force until it is set again or TearDown removes it, so a test may switch
    // back and forth between refreshes.
    platform::UserDefaults::standardUserDefaults().setObject(online ? QStringLiteral("wifi") : QStringLiteral("none"),
                                                             platform::NetworkStatusMonitor::ForcedStatusSetting);
}

void HotlineStation::logIn()
{
    stationtest::StationFixture::logIn(7, QStringLiteral("secret"));
}

QList<standin::HttpRequest> HotlineStation::requestsTo(const QString& modulePath) const
{
    // "hotline/list" is looked up as "/api/hotline/list.json"; callers pass the module path
    // without prefix or suffix.
    return station.server.requestsTo(QStringLiteral("/api/") + modulePath + QStringLiteral(".json"));
}

void HotlineStation::answerList(const QJsonArray& items)
{
    // The items are captured by value because the handler runs later, when the caller's array may
    // already be gone.
    api->action(QStringLiteral("hotline/list"), [items](const standin::StationApiStandIn::Call&) {
        return standin::HttpResponse::json(
            QJsonDocument(QJsonObject{{"ret", 0}, {"data", QJsonObject{{"tel_items", items}}}}).toJson());
    });
}

QJsonObject HotlineStation::item(int id, const QString& name, const QString& tel, const QString& group, int status)
{
    // The group_id is 1 whatever the group text, so items made here with different group names
    // still share an id.
    return QJsonObject{{"item_id", id},    {"num_name", name}, {"tel", tel},         {"tel_description", ""},
                       {"status", status}, {"group_id", 1},    {"group_name", group}};
}

QString HotlineStation::describe(const QNHotlineDirectory& directory)
{
    // Nothing is sorted here: groups and entries keep the directory's own order, so comparing two
    // descriptions checks order as well as content. An empty directory gives an empty string.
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
