// The transit query of the shop route pages against a direction service on loopback: the
// query's order and encoding, an answer's plans in order, refusals and failures that keep the
// caller's list, a superseded query and the time-out; the step record's texts, ends and line,
// the colour tags stripped and the BD-09/GCJ-02 conversion.
#include "features/coupons/QNCouponTransitQuery.h"
#include "features/coupons/QNCouponTransitStepModel.h"
#include "platform/CredentialStore.h"
#include "platform/ManualClock.h"
#include "platform/MapGeometry.h"
#include "platform/MapManager.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/HttpServer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

namespace {

// Two routes of two plans; the first plan has a leg with two alternatives and a step without a
// path, the second a one-point path and two colour tags.
const char* const TwoRoutes = R"({"status": 0, "message": "ok", "result": {"routes": [
  {"scheme": [
    {"duration": 600, "distance": 3000, "steps": [
      [{"distance": 300, "duration": 240, "type": 5, "stepInstruction": "步行300米",
        "path": "118.1,24.49;118.102,24.492;118.104,24.494",
        "stepOriginLocation": {"lat": 24.49, "lng": 118.1}, "stepDestinationLocation": {"lat": 24.494, "lng": 118.104}}],
      [{"distance": 2700, "duration": 360, "type": 3, "stepInstruction": "乘坐<font color=\"#313233\">1路</font>",
        "vehicle": {"name": "1路", "stop_num": 4, "start_name": "甲站", "end_name": "乙站"}, "stop_num": null,
        "stepOriginLocation": {"lat": 24.494, "lng": 118.104}, "stepDestinationLocation": {"lat": 24.5, "lng": 118.12}},
       {"distance": 2800, "duration": 400, "type": 3, "stepInstruction": "乘坐2路", "vehicle": null, "sname": "终点",
        "path": "118.12,24.5", "stepOriginLocation": {"lat": 24.494, "lng": 118.104},
        "stepDestinationLocation": {"lat": 24.5, "lng": 118.12}}]]},
    {"duration": 700, "distance": 3100, "steps": []}]},
  {"scheme": [{"duration": 800, "distance": 3200, "steps": []}, {"duration": 900, "distance": 3300, "steps": []}]}
]}})";

// Each test gets a new fixture and so a new server, with no requests left from the test before.
// The service address and the access key are kept outside the fixture and have to be set each
// time.
class CouponTransit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server must listen before its base address is used, since the service address is
        // made from it. An assert, as no test can go on without the server.
        ASSERT_TRUE(server.listen());
        platform::MapManager::setServiceAddress(QUrl(server.baseUrl().toString() + QStringLiteral("/mapapi")));
        // Set anew before each test, so the bad key that one test stores doesn't reach the next.
        platform::CredentialStore::shared().setSecret(QNCouponTransitQuery::AccessKeySetting,
                                                      QStringLiteral("0123456789abcdef0123456789abcdef"));
    }
    // The address belongs to the whole process, so it is cleared here; otherwise later tests would
    // call a server that is gone.
    void TearDown() override { platform::MapManager::setServiceAddress({}); }

    // Can be called again within a test: the newest body takes the route over. The handler keeps
    // its own copy of the body because it runs after this method has returned. A wrong key gets a
    // refusal in the JSON body, in the same form as the other refusals.
    void answerWith(const QByteArray& body)
    {
        server.route(QStringLiteral("/mapapi/direction/v1"), [body](const standin::HttpRequest& request) {
            if (request.query.queryItemValue(QStringLiteral("ak"))
                != QStringLiteral("0123456789abcdef0123456789abcdef"))
                return standin::HttpResponse::json(R"({"status": 200, "message": "APP不存在，AK有误请检查再重试"})");
            return standin::HttpResponse::json(body);
        });
    }

    // The spy is in place before the query starts. wait() counts only signals that come after it
    // is called, so a query that finished inside start() would fail here too. After a time-out an
    // empty result is returned, with neither hint nor list, and the caller's checks go on.
    QNCouponTransitQuery::Result run(QNCouponTransitQuery& query)
    {
        QSignalSpy finished(&query, &QNCouponTransitQuery::finished);
        query.start({QStringLiteral("我的位置"), 24.49, 118.1}, {QStringLiteral("店铺"), 24.5, 118.12});
        EXPECT_TRUE(finished.wait(5000));
        return finished.isEmpty() ? QNCouponTransitQuery::Result{}
                                  : finished.first().first().value<QNCouponTransitQuery::Result>();
    }

    standin::HttpServer server;
};

} // namespace

Q_DECLARE_METATYPE(QNCouponTransitQuery::Result)

TEST_F(CouponTransit, QuerySendsFieldsInOrderEachEncodedAlone)
{
    answerWith(TwoRoutes);
    QNCouponTransitQuery query;
    const QNCouponTransitQuery::Result result = run(query);
    // Asserted before first() is used, and it shows too that one start sends one request.
    ASSERT_EQ(server.requestsTo(QStringLiteral("/mapapi/direction/v1")).size(), 1);
    const standin::HttpRequest request = server.requestsTo(QStringLiteral("/mapapi/direction/v1")).first();
    QStringList keys;
    for (const auto& item : request.query.queryItems())
        keys.append(item.first);
    // The comparison is on a list, so the order counts as well as the names.
    EXPECT_EQ(keys, QStringList({"mode", "origin", "destination", "region", "output", "ak"}));
    // A place is written as its name, a bar, then latitude and longitude with six decimals: 24.49
    // becomes 24.490000. It is read fully decoded, as the name is percent-encoded on the way.
    EXPECT_EQ(request.query.queryItemValue("origin", QUrl::FullyDecoded),
              QStringLiteral("我的位置|24.490000,118.100000"));
    EXPECT_EQ(request.query.queryItemValue("mode"), QStringLiteral("transit"));
    // An absent field would read as empty too; the list of keys above is what shows that region is
    // really sent.
    EXPECT_EQ(request.query.queryItemValue("region"), QString());

    // A name that holds the query's own punctuation stays inside its value.
    const QUrlQuery hostile =
        QNCouponTransitQuery::query({QStringLiteral("a&ak=x+y#z"), 1, 2}, {}, QStringLiteral("k"));
    // Goes through the encoded text and back, as it would on its way to the server. Comparing the
    // first object alone wouldn't show a separator left unencoded.
    const QUrlQuery parsed(hostile.toString(QUrl::FullyEncoded));
    EXPECT_EQ(parsed.queryItemValue("origin", QUrl::FullyDecoded), QStringLiteral("a&ak=x+y#z|1.000000,2.000000"));
    // If the name's "&" were sent raw, its "ak=" part would be read as a second key and this list
    // would have two entries.
    EXPECT_EQ(parsed.allQueryItemValues("ak"), QStringList{"k"});
}

TEST_F(CouponTransit, AnswersGiveFourPlansOrHintsThatKeepOrEmptyTheList)
{
    answerWith(TwoRoutes);
    QNCouponTransitQuery query;
    const QNCouponTransitQuery::Result plans = run(query);
    EXPECT_TRUE(plans.hint.isEmpty());
    ASSERT_TRUE(plans.plans.has_value());
    QList<int> durations;
    for (const QJsonObject& plan : *plans.plans)
        durations.append(plan.value("duration").toInt());
    // Two plans of the first route, then two of the second: the routes are flattened without
    // sorting or merging.
    EXPECT_EQ(durations, QList<int>({600, 700, 800, 900}));

    struct Case {
        QByteArray body;
        QString hint;
        // Tells a result without a list, on which the caller keeps its rows, from one with an
        // empty list, which clears them.
        bool replaces;
        int count;
    };
    // A missing list of routes counts the same as an empty one: both give the hint and an empty
    // list. A route whose scheme is empty also clears the list but gives no hint. A refusal shows
    // the service's message, and a body that isn't JSON shows the network hint; neither brings a
    // list.
    const Case cases[] = {
        {R"({"status": 2, "message": "参数错误"})", "参数错误", false, 0},
        {R"({"status": 0, "result": {"routes": []}})", "亲, 无结果", true, 0},
        {R"({"status": 0, "result": {}})", "亲, 无结果", true, 0},
        {R"({"status": 0, "result": {"routes": [{"scheme": []}]}})", "", true, 0},
        {"not json", "网络不给力!", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.constData());
        answerWith(c.body);
        const QNCouponTransitQuery::Result result = run(query);
        EXPECT_EQ(result.hint, c.hint);
        EXPECT_EQ(result.plans.has_value(), c.replaces);
    }
    // The query object already exists when the key changes, so it has to read the key at each
    // start and not once when it is made.
    platform::CredentialStore::shared().setSecret(QNCouponTransitQuery::AccessKeySetting, QStringLiteral("bad"));
    // The good answer is put back, so the refusal can only come from the key.
    answerWith(TwoRoutes);
    EXPECT_EQ(run(query).hint, QStringLiteral("APP不存在，AK有误请检查再重试"));
}

TEST_F(CouponTransit, OnlyTheLatestQueryAppliesAndATimeOutIsAFailure)
{
    // The earlier query's answer comes first and is dropped; the later one's applies.
    server.route(QStringLiteral("/mapapi/direction/v1"), [](const standin::HttpRequest& request) {
        // The two queries differ only in the name of the destination, which is how the server
        // knows which one it is answering.
        const bool later = request.query.queryItemValue("destination", QUrl::FullyDecoded).startsWith("丙");
        standin::HttpResponse response =
            standin::HttpResponse::json(later ? TwoRoutes : R"({"status": 0, "result": {"routes": []}})");
        // The superseded query is answered at once and the valid one 200 ms later, so taking
        // whichever comes first would give the wrong result.
        response.delayMs = later ? 200 : 0;
        return response;
    });
    QNCouponTransitQuery query;
    QSignalSpy finished(&query, &QNCouponTransitQuery::finished);
    query.start({QStringLiteral("甲"), 24.49, 118.1}, {QStringLiteral("乙"), 24.5, 118.12});
    query.start({QStringLiteral("甲"), 24.49, 118.1}, {QStringLiteral("丙"), 24.5, 118.12});
    ASSERT_TRUE(finished.wait(5000));
    // One signal for two starts: the query object drops the superseded answer itself. The four
    // plans then show which one was kept, as the other answer has none.
    ASSERT_EQ(finished.size(), 1);
    EXPECT_EQ(finished.first().first().value<QNCouponTransitQuery::Result>().plans->size(), 4);

    // With a clock that moves only when told to, the time-out can be reached without waiting for
    // it in real time.
    platform::ManualClock clock;
    platform::Clock::setCurrent(&clock);
    server.route(QStringLiteral("/mapapi/direction/v1"), [](const standin::HttpRequest&) {
        standin::HttpResponse response = standin::HttpResponse::json(TwoRoutes);
        // Far longer than the 5 seconds the test waits, so what ends this query can only be the
        // time-out and not the answer.
        response.delayMs = 60000;
        return response;
    });
    // Drops the earlier result, so that first() below is the one from the query that times out.
    finished.clear();
    query.start({QStringLiteral("甲"), 24.49, 118.1}, {QStringLiteral("乙"), 24.5, 118.12});
    clock.advance(platform::MapManager::requestTimeoutMs());
    // Moving the clock may finish the query at once or through the event loop. The list is looked
    // at first, since wait() would miss a signal that has already come.
    ASSERT_TRUE(!finished.isEmpty() || finished.wait(5000));
    EXPECT_EQ(finished.first().first().value<QNCouponTransitQuery::Result>().hint, QStringLiteral("网络不给力!"));
}

TEST_F(CouponTransit, GoneOwnerHearsNothing)
{
    answerWith(TwoRoutes);
    auto* query = new QNCouponTransitQuery;
    bool heard = false;
    QObject::connect(query, &QNCouponTransitQuery::finished, [&heard] { heard = true; });
    query->start({QStringLiteral("甲"), 24.49, 118.1}, {QStringLiteral("乙"), 24.5, 118.12});
    // No events have run since start(), so the request is still open when its owner goes. Whatever
    // arrives for it afterwards must not reach the deleted object.
    delete query;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(heard);
}

TEST(CouponTransitStep, StepsTakeVehicleTextsEndsAndLines)
{
    const QJsonObject answer = QJsonDocument::fromJson(TwoRoutes).object();
    const QJsonObject plan = answer.value("result")
                                 .toObject()
                                 .value("routes")
                                 .toArray()
                                 .at(0)
                                 .toObject()
                                 .value("scheme")
                                 .toArray()
                                 .at(0)
                                 .toObject();
    // The result is a list of legs, each a list of alternatives: the plan's walk has one, its ride
    // has two.
    const auto legs = QNCouponTransitStepModel::legsOfPlan(plan);
    ASSERT_EQ(legs.size(), 2);
    ASSERT_EQ(legs.at(1).size(), 2);

    const QNCouponTransitStepModel& walk = legs.at(0).at(0);
    ASSERT_TRUE(walk.polyline().has_value());
    EXPECT_EQ(walk.polyline()->pointCount(), 3);
    // The ends come from the service in BD-09 and are kept converted by bd_decrypt, so pages can
    // use them as they are.
    EXPECT_EQ(walk.stepOriginLocation(), QNCouponTransitStepModel::bd_decrypt(QGeoCoordinate(24.49, 118.1)));
    EXPECT_EQ(walk.stepDestinationLocation(), QNCouponTransitStepModel::bd_decrypt(QGeoCoordinate(24.494, 118.104)));
    EXPECT_EQ(walk.stop_num(), QString(""));
    EXPECT_EQ(walk.sname(), QString(""));

    const QNCouponTransitStepModel& bus = legs.at(1).at(0);
    EXPECT_EQ(bus.stepInstruction(), QStringLiteral("乘坐1路"));
    // The number comes from the vehicle's stop_num of 4, and the null beside it in the step itself
    // doesn't count. The space at the end is part of the text, as the distance follows it on the
    // page.
    EXPECT_EQ(bus.stop_num(), QStringLiteral("4站地 "));
    EXPECT_EQ(bus.start_name(), QStringLiteral("甲站"));
    EXPECT_EQ(bus.end_name(), QStringLiteral("乙站"));
    // The bus step has no path at all, and a missing path is no error: the step keeps its texts
    // and ends but has no line.
    EXPECT_FALSE(bus.polyline().has_value());
    EXPECT_EQ(bus.distance().toInt(), 2700);

    const QNCouponTransitStepModel& onePoint = legs.at(1).at(1);
    // One point makes no line, so this path is treated as a missing one.
    EXPECT_FALSE(onePoint.polyline().has_value());
    // The step's own name gets a line break in front, so it can be added below another text.
    // Without a name the text is empty and has no break, as the walk shows.
    EXPECT_EQ(onePoint.sname(), QStringLiteral("\n终点"));
    // A null vehicle is handled like an absent one and leaves its texts empty.
    EXPECT_EQ(onePoint.start_name(), QString());
    EXPECT_EQ(onePoint.stepOriginLocation(), QNCouponTransitStepModel::bd_decrypt(QGeoCoordinate(24.494, 118.104)));
    EXPECT_EQ(onePoint.stepDestinationLocation(), QNCouponTransitStepModel::bd_decrypt(QGeoCoordinate(24.5, 118.12)));

    // A step without fields must still give a usable record, with empty texts and no line.
    const QNCouponTransitStepModel empty(QJsonObject{});
    EXPECT_EQ(empty.stepInstruction(), QString(""));
    EXPECT_FALSE(empty.polyline().has_value());
}

TEST(CouponTransitStep, ColourTagsAreStrippedAndStrippingEnds)
{
    // Both kinds of quotes and both cases are recognised, and an opening tag goes even if it is
    // never closed. A tag cut off before its ">" takes the rest of the text with it, so the search
    // can't run on for ever. A ">" that belongs to no tag stays.
    const std::pair<const char*, const char*> cases[] = {
        {R"(乘<font color="#313233">1路</font>到<font color='#ff0000'>乙站</font>)", "乘1路到乙站"},
        {R"(<FONT COLOR="#313233">大写</FONT>)", "大写"},
        {R"(先<font color="#313233">后</font>再<font color="#313233">又)", "先后再又"},
        {R"(断<font color="#313233")", "断"},
        {"无标签 > 文本", "无标签 > 文本"},
    };
    for (const auto& [text, cleaned] : cases)
        EXPECT_EQ(QNCouponTransitStepModel::strippingColourTags(QString::fromUtf8(text)), QString::fromUtf8(cleaned))
            << text;
}

TEST(CouponTransitStep, ConversionMatchesReferenceValuesAndRoundTrips)
{
    const QGeoCoordinate encrypted = QNCouponTransitStepModel::bd_encrypt(QGeoCoordinate(24.479834, 118.089425));
    // The shift here is about 0.0063 degrees north and 0.0064 east. At 1e-12 the check holds the
    // formula itself, including its constants, and not just the place on a map.
    EXPECT_NEAR(encrypted.latitude(), 24.486145963076392, 1e-12);
    EXPECT_NEAR(encrypted.longitude(), 118.09586015237025, 1e-12);
    const QGeoCoordinate decrypted = QNCouponTransitStepModel::bd_decrypt(QGeoCoordinate(43.88, 125.32));
    EXPECT_NEAR(decrypted.latitude(), 43.87407293194832, 1e-12);
    EXPECT_NEAR(decrypted.longitude(), 125.31348864461611, 1e-12);
    // Points between latitudes 22 and 46, as the shift varies with the place and one point alone
    // could agree by chance.
    for (const QGeoCoordinate& point :
         {QGeoCoordinate(24.48, 118.09), QGeoCoordinate(39.9, 116.4), QGeoCoordinate(43.88, 125.32),
          QGeoCoordinate(22.3, 114.2), QGeoCoordinate(45.7, 126.6)}) {
        const QGeoCoordinate back = QNCouponTransitStepModel::bd_decrypt(QNCouponTransitStepModel::bd_encrypt(point));
        // The way back is an approximation and not an exact inverse, so the test allows less than
        // a metre of difference where equality would fail.
        EXPECT_LT(point.distanceTo(back), 1.0) << point.toString().toStdString();
    }
}
