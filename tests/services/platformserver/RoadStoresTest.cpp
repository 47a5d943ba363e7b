// Road reports compare by class and identifier; the nearby, collected and all-roads stores over
// loopback: what each load publishes, failures, superseded loads and paging; the one position
// every road distance is measured from.
#include "PlatformTestSupport.h"

#include "platform/CoordinateConverter.h"
#include "services/platformserver/ZRAllRoadConditionInterfaceStore.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRNearbyRoadConditionInterfaceStore.h"
#include "services/platformserver/ZRRoadConditionBroadcastNetworkEngine.h"
#include "services/platformserver/ZRRoadConditionReportInterfaceParams.h"
#include "services/platformserver/ZRUserCollectRoadConditionInterfaceStore.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/RoadsApiStandIn.h"

#include <gtest/gtest.h>

#include <QGeoPositionInfo>
#include <QJsonDocument>
#include <QSignalSpy>

namespace {

// The two paths must equal what the engine requests, since the tests use them to replace the
// server's answer and to look up the requests that arrived.
const QString NearPath = QStringLiteral("/civra-api-client-other/civra/service/lbs/road/getNearRoadList");
const QString CollectionPath = QStringLiteral("/civra-api-client-other/civra/service/lbs/road/getCollectionList");

// The variant holds exactly the class named by the template argument. That matters because the
// class is part of the comparison, and a base record in place of a derived one would make reports
// unequal.
template <typename Record>
QVariant report(const QVariant& id, const QString& title = {})
{
    Record record;
    record.identifier = id;
    record.title = title;
    return QVariant::fromValue(record);
}

// reportIn() returns null for a value that is not a road report and the result is used unchecked
// here, so the list may contain reports only.
QList<int> idsOf(const QVariantList& records)
{
    QList<int> ids;
    for (const QVariant& r : records)
        ids.append(ZRRoadConditionBroadcastInfo::reportIn(r)->identifier.toInt());
    return ids;
}

// Builds a successful answer: result_code 0 and one record per id, in the order given and with
// duplicates kept, so that a test can see what the store itself makes of them.
QByteArray answerWith(const QList<int>& ids, int intervalTime = 5)
{
    QJsonArray data;
    for (int id : ids)
        data.append(
            QJsonObject{{"id", id}, {"title", QStringLiteral("road %1").arg(id)}, {"interval_time", intervalTime}});
    return QJsonDocument(QJsonObject{{"result_code", 0}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// The engine is one shared instance that keeps its host and port from test to test, while each
// test has a server of its own. SetUp therefore points the engine at the new port, and only after
// listen() has made it known.
class RoadStoresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platformtest::resetClientState();
        standin::RoadsApiStandIn::install(server);
        ASSERT_TRUE(server.listen());
        engine().setHostName(QStringLiteral("127.0.0.1"));
        engine().setPortNumber(server.port());
    }
    void TearDown() override { platformtest::resetClientState(); }
    static ZRRoadConditionBroadcastNetworkEngine& engine()
    {
        return ZRRoadConditionBroadcastNetworkEngine::shareInstance();
    }
    // The body and the delay are captured by value because the handler runs later, when the
    // caller's temporaries are gone. Calling this again changes the answer for later requests.
    void answerNearWith(const QByteArray& body, int delayMs = 0)
    {
        server.route(QByteArray("POST"), NearPath, [body, delayMs](const standin::HttpRequest&) {
            standin::HttpResponse response = standin::HttpResponse::json(body);
            response.delayMs = delayMs;
            return response;
        });
    }
    // Position and radius are passed as text; the distance "3" is in kilometres, which the 3000
    // metre limit in the nearby test relies on.
    static std::shared_ptr<ZRNearbyRoadConditionInterfaceParams> nearParams()
    {
        auto params = std::make_shared<ZRNearbyRoadConditionInterfaceParams>();
        params->latitude = QStringLiteral("24.500000");
        params->longitude = QStringLiteral("130.110000");
        params->distance = QStringLiteral("3");
        return params;
    }
    // Loads once and waits until a handler ran.
    template <typename Store>
    QString loadAndWait(Store& store, bool withErrorHandler = true)
    {
        QString outcome;
        store.loadDataWithCompletionHandler([&](const QVariant&) { outcome = QStringLiteral("done"); },
                                            withErrorHandler ? ZRInterfaceDataStore::ErrorHandler(
                                                [&](const platform::Error&) { outcome = QStringLiteral("error"); })
                                                             : nullptr);
        if (withErrorHandler)
            EXPECT_TRUE(testsupport::waitUntil([&] { return !outcome.isEmpty(); }));
        else
            testsupport::waitUntil([&] { return !outcome.isEmpty(); }, 1000);
        return outcome;
    }

    standin::HttpServer server;
};

} // namespace

TEST(RoadRecords, EqualByClassAndIdentifierAlone)
{
    // The id is compared by value, so 7 and "7" match, but two reports without an id do not, as
    // nothing says they are the same road. A detail record never equals a plain one even with the
    // same id, so a list of one kind cannot be searched with the other.
    const struct {
        const char* name;
        QVariant a;
        QVariant b;
        bool equal;
    } cases[] = {
        {"same id, other fields", report<ZRRoadConditionBroadcastInfo>(7, "a"),
         report<ZRRoadConditionBroadcastInfo>(7, "b"), true},
        {"id as number and as text", report<ZRRoadConditionBroadcastInfo>(7), report<ZRRoadConditionBroadcastInfo>("7"),
         true},
        {"other id", report<ZRRoadConditionBroadcastInfo>(7), report<ZRRoadConditionBroadcastInfo>(8), false},
        {"detail and plain", report<ZRRoadConditionBroadcastDetailInfo>(7), report<ZRRoadConditionBroadcastInfo>(7),
         false},
        {"nearby and nearby", report<ZRNearbyRoadConditionBroadcastInfo>(7, "x"),
         report<ZRNearbyRoadConditionBroadcastInfo>(7, "y"), true},
        {"without id", report<ZRRoadConditionBroadcastInfo>(QVariant()),
         report<ZRRoadConditionBroadcastInfo>(QVariant()), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
    // A collected mark changed in place is the same report to the stores.
    QVariant changed = report<ZRNearbyRoadConditionBroadcastInfo>(7);
    // reportIn() points into the variant itself, so this assignment changes the stored record and
    // not a copy.
    ZRRoadConditionBroadcastInfo::reportIn(changed)->isCollected = 1;
    EXPECT_EQ(changed, report<ZRNearbyRoadConditionBroadcastInfo>(7));
    EXPECT_TRUE(ZRRoadConditionBroadcastInfo::reportIn(changed)->isCollectedFlag());
    // A variant of another type gives null, which is how callers find out that a value is not a
    // road report.
    EXPECT_EQ(ZRRoadConditionBroadcastInfo::reportIn(QVariant(5)), nullptr);
}

TEST_F(RoadStoresTest, ANearbyLoadRemovesThenAppendsAndAFailureKeepsTheRecords)
{
    ZRNearbyRoadConditionInterfaceStore store;
    store.setParams(nearParams());
    // Each entry is the list of ids the store held at the moment of one signal, so the order of
    // removal and appending becomes visible and not just the final state.
    QList<QList<int>> publications;
    QObject::connect(&store, &ZRInterfaceDataStore::interfaceResultDataChanged,
                     [&] { publications.append(idsOf(store.interfaceResultData())); });
    // The steps share one store, so their order matters. With records present a load publishes
    // twice, first the emptied list and then the new one; the first load has nothing to remove and
    // publishes once. A repeated id is kept once: 3, 3, 4 gives 3, 4. A failure publishes nothing,
    // and so does an empty answer when the store is already empty.
    const struct {
        const char* name;
        QByteArray answer;
        QString outcome;
        QList<QList<int>> published;
    } steps[] = {
        {"first records", answerWith({1, 2}), "done", {{1, 2}}},
        {"the same again", answerWith({1, 2}), "done", {{}, {1, 2}}},
        {"a duplicate identifier", answerWith({3, 3, 4}), "done", {{}, {3, 4}}},
        {"a failure", R"({"result_code":1,"result_desc":"忙"})", "error", {}},
        {"an empty answer", answerWith({}), "done", {{}}},
        {"empty again", answerWith({}), "done", {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared after the previous step has finished and before the next load starts, so each
        // step is judged by its own signals only.
        publications.clear();
        answerNearWith(step.answer);
        EXPECT_EQ(loadAndWait(store), step.outcome);
        EXPECT_EQ(publications, step.published);
    }
    // The real stand-in: reports within 3 km, nearest first, each as a nearby record.
    server.clearRoutes();
    standin::RoadsApiStandIn::install(server);
    loadAndWait(store);
    const QVariantList records = store.interfaceResultData();
    // Makes sure that the loop below has records to check; on an empty list it would pass without
    // looking at anything.
    ASSERT_GT(records.size(), 5);
    EXPECT_EQ(records[0].metaType(), QMetaType::fromType<ZRNearbyRoadConditionBroadcastInfo>());
    double last = 0;
    for (const QVariant& r : records) {
        const auto nearby = r.value<ZRNearbyRoadConditionBroadcastInfo>();
        // A report without a distance has no place in the order and is passed over, leaving the
        // last known distance as it was.
        if (nearby.distanceInMeter.isEmpty())
            continue;
        // Equal distances are allowed, so the sequence must only never fall.
        EXPECT_GE(nearby.distanceInMeter.toDouble(), last);
        EXPECT_LE(nearby.distanceInMeter.toDouble(), 3000);
        last = nearby.distanceInMeter.toDouble();
    }
}

TEST_F(RoadStoresTest, AnAnswerOvertakenByANewerLoadIsDropped)
{
    ZRNearbyRoadConditionInterfaceStore store;
    store.setParams(nearParams());
    QStringList handlers;
    answerNearWith(answerWith({1, 2}), 400);
    store.loadDataWithCompletionHandler([&](const QVariant&) { handlers << "first"; }, {});
    // The first request has to reach the server before the route changes. Otherwise it could be
    // given the quick answer, and no answer would be overtaken.
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.requestsTo(NearPath).size() == 1; }));
    answerNearWith(answerWith({3}));
    store.loadDataWithCompletionHandler([&](const QVariant&) { handlers << "second"; }, {});
    ASSERT_TRUE(testsupport::waitUntil([&] { return handlers.size() == 1; }));
    // The first answer is held back for 400 ms, so 600 ms more is long enough for it to arrive and
    // show whether it is ignored.
    testsupport::runEventLoop(600);
    // The handler of the overtaken load is not called at all, neither with its own records nor
    // with the newer ones.
    EXPECT_EQ(handlers, QStringList{"second"});
    EXPECT_EQ(idsOf(store.interfaceResultData()), QList<int>{3});
}

TEST_F(RoadStoresTest, TheReportToReadNextIsUnreadAndYoungerThanHalfAnHour)
{
    ZRNearbyRoadConditionInterfaceStore store;
    EXPECT_FALSE(store.latestRoadConditionToBePlayed());
    QVariantList records;
    // Report 1 is out because it was already played and report 2 because 30 minutes is no longer
    // under the limit. Reports 3 and 4 both qualify, at 29 minutes and 1 minute, and the one that
    // stands first in the list is returned.
    for (const auto& [id, minutes, played] : {std::tuple{1, 10, true}, {2, 30, false}, {3, 29, false}, {4, 1, false}}) {
        ZRNearbyRoadConditionBroadcastInfo r;
        r.identifier = id;
        r.intervalTime = minutes;
        r.hasPlayedVoice = played;
        records.append(QVariant::fromValue(r));
    }
    // The records go straight into the store without a request, which allows ages and played marks
    // to be set exactly.
    store.dataStoreAppendData(records);
    ASSERT_TRUE(store.latestRoadConditionToBePlayed());
    EXPECT_EQ(store.latestRoadConditionToBePlayed()->identifier.toInt(), 3);
}

TEST_F(RoadStoresTest, TheCollectedStoreEmptiesOnAFailureOnlyWithAnErrorHandler)
{
    ZRUserCollectRoadConditionInterfaceStore store;
    auto params = std::make_shared<ZRUserCollectionInterfaceParams>();
    params->latitude = QStringLiteral("24.5");
    params->longitude = QStringLiteral("130.1");
    store.setParams(params);
    EXPECT_EQ(loadAndWait(store), QStringLiteral("done"));
    EXPECT_EQ(idsOf(store.interfaceResultData()), (QList<int>{5010, 5023}));
    EXPECT_EQ(store.interfaceResultData()[0].metaType(), QMetaType::fromType<ZRRoadConditionBroadcastDetailInfo>());

    // Put in front, once; taken out.
    QSignalSpy published(&store, &ZRInterfaceDataStore::interfaceResultDataChanged);
    store.addRoadConditionBroadcastInfo(report<ZRRoadConditionBroadcastDetailInfo>(5020));
    store.addRoadConditionBroadcastInfo(report<ZRRoadConditionBroadcastDetailInfo>(5020));
    store.addRoadConditionBroadcastInfo(QVariant());
    EXPECT_EQ(idsOf(store.interfaceResultData()), (QList<int>{5020, 5010, 5023}));
    store.removeRoadConditionBroadcastInfo(report<ZRRoadConditionBroadcastDetailInfo>(5099));
    store.removeRoadConditionBroadcastInfo(report<ZRRoadConditionBroadcastDetailInfo>(5010));
    EXPECT_EQ(idsOf(store.interfaceResultData()), (QList<int>{5020, 5023}));
    // Five calls, two signals: the first add of 5020 and the removal of 5010. The repeated add,
    // the invalid value and the removal of 5099, which is not held, change nothing and publish
    // nothing.
    EXPECT_EQ(published.count(), 2);

    server.route(QByteArray("POST"), CollectionPath, [](const standin::HttpRequest&) {
        return standin::HttpResponse::json(R"({"result_code":9,"result_desc":"忙"})");
    });
    // The same failing answer is loaded twice. Without an error handler the two records stay; with
    // one, the next call empties the store.
    loadAndWait(store, false);
    EXPECT_EQ(idsOf(store.interfaceResultData()), (QList<int>{5020, 5023}));
    EXPECT_EQ(loadAndWait(store), QStringLiteral("error"));
    EXPECT_TRUE(store.interfaceResultData().isEmpty());
}

TEST_F(RoadStoresTest, TheAllRoadsStoreAppendsPagesItDoesNotHold)
{
    ZRAllRoadConditionInterfaceStore store;
    // The page number is the one to be asked for next: it starts at 1 and becomes 2 once the first
    // page of 15 has arrived.
    EXPECT_EQ(store.currentPage(), 1);
    EXPECT_EQ(loadAndWait(store), QStringLiteral("done"));
    EXPECT_EQ(store.interfaceResultData().size(), 15);
    EXPECT_EQ(store.params()->pageSize, 15);
    EXPECT_EQ(store.currentPage(), 2);
    // The first page again adds nothing; the next page adds the rest.
    QSignalSpy published(&store, &ZRInterfaceDataStore::interfaceResultDataChanged);
    // An ordinary load asks for the first page again. All its records are held already, so nothing
    // is appended and no signal is sent.
    loadAndWait(store);
    EXPECT_EQ(published.count(), 0);
    QString outcome;
    store.loadNextPageDataWithCompletionHandler([&](const QVariant&) { outcome = "done"; }, {});
    ASSERT_TRUE(testsupport::waitUntil([&] { return !outcome.isEmpty(); }));
    // The repeated first page did not move the count on, so the next page is still number 2.
    EXPECT_EQ(platformtest::bodyOf(server.lastRequest()).value("page_no"), QJsonValue(2));
    // The second page brings the 10 reports that remain after the first 15, and they are published
    // together in one signal.
    EXPECT_EQ(store.interfaceResultData().size(), 25);
    EXPECT_EQ(published.count(), 1);
}

TEST_F(RoadStoresTest, EveryRoadDistanceIsMeasuredFromTheOnePositionAndAReportLiesWhereItWasMade)
{
    // A device fix by the first sample road (the roads are kept in the map kit's datum).
    standin::HttpServer scratch;
    const QJsonObject first = standin::RoadsApiStandIn::install(scratch)->roads().value(0);
    // The sample data holds coordinates as text, so they are converted before use.
    const QGeoCoordinate road(first.value("lat").toString().toDouble(), first.value("lng").toString().toDouble());
    // The point is 300 metres due east of the road on the map. It is converted to the device's
    // datum because a location fix arrives in that datum; without this step the position would be
    // shifted and the 300 metres below would not come out.
    const QGeoCoordinate device = platform::CoordinateConverter::mapKitToDevice(road.atDistanceAndAzimuth(300, 90));
    ZRAppData::shareInstance().setCurrentLocation(QGeoPositionInfo(device, QDateTime::currentDateTime()));

    // Maps each report's id to its distance text, so the two stores can be compared whatever order
    // they list the roads in.
    const auto distances = [](const QVariantList& records) {
        QHash<int, QString> byId;
        for (const QVariant& r : records) {
            const ZRRoadConditionBroadcastInfo* info = ZRRoadConditionBroadcastInfo::reportIn(r);
            byId.insert(info->identifier.toInt(), info->distance);
        }
        return byId;
    };
    ZRNearbyRoadConditionInterfaceStore nearby;
    auto params = nearParams();
    // The position is read back in the map's datum and sent with six decimals, so the nearby
    // request and the distances of the full list start from the same point.
    const QGeoCoordinate onTheMap = ZRAppData::shareInstance().currentMapCoordinate();
    params->latitude = QString::asprintf("%f", onTheMap.latitude());
    params->longitude = QString::asprintf("%f", onTheMap.longitude());
    nearby.setParams(params);
    ASSERT_EQ(loadAndWait(nearby), QStringLiteral("done"));
    ZRAllRoadConditionInterfaceStore all;
    ASSERT_EQ(loadAndWait(all), QStringLiteral("done"));
    const QHash<int, QString> near = distances(nearby.interfaceResultData());
    const QHash<int, QString> listed = distances(all.interfaceResultData());
    // With no nearby roads the comparison below would have nothing to compare and would pass.
    ASSERT_FALSE(near.isEmpty());
    for (auto it = near.cbegin(); it != near.cend(); ++it) {
        // The full list holds only its first page here, so a nearby road may be missing from it;
        // only roads in both lists are compared.
        if (listed.contains(it.key()))
            EXPECT_EQ(listed.value(it.key()), it.value()) << "road " << it.key();
    }
    // The fix was placed 300 metres away; the 2 metres of tolerance leave room for rounding and
    // for converting the datum there and back.
    EXPECT_NEAR(listed.value(first.value("id").toInt()).toDouble(), 300, 2);

    // A report made here is listed here.
    auto report = std::make_shared<ZRRoadConditionReportInterfaceParams>();
    report->title = QStringLiteral("栖湾大桥");
    report->detail = QStringLiteral("拥堵 向东");
    report->status = QStringLiteral("3");
    bool reported = false;
    engine().reportRoadConditionWithParams(report, [&](const GWInterfaceReturnResult&) { reported = true; }, {});
    ASSERT_TRUE(testsupport::waitUntil([&] { return reported; }));
    // A new store starts at the first page with no records held, so the report just made can be
    // read from the front of the list.
    ZRAllRoadConditionInterfaceStore again;
    ASSERT_EQ(loadAndWait(again), QStringLiteral("done"));
    const ZRRoadConditionBroadcastInfo* mine = ZRRoadConditionBroadcastInfo::reportIn(again.interfaceResultData().value(0));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->title, QStringLiteral("栖湾大桥"));
    EXPECT_LE(mine->distance.toInt(), 1);
    // resetClientState() resets the keys, the user and the city but not the location, so the fix
    // is taken back here or later tests would measure from it.
    ZRAppData::shareInstance().setCurrentLocation(QGeoPositionInfo());
}
