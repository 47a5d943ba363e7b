// The road-condition requests against the stand-in: position fields, "unknown" for unset texts
// after signing, the collect operation types, validation, and the detail's results.
#include "SignedRequestFixture.h"

#include "base/ZRAppConfig.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRNearbyRoadConditionBroadcastInfo.h"
#include "services/platformserver/ZRRoadConditionBroadcastDetailInfo.h"
#include "services/platformserver/ZRRoadConditionBroadcastInfo.h"
#include "services/platformserver/ZRRoadConditionBroadcastNetworkEngine.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/SecondTermApiStandIn.h"

#include <gtest/gtest.h>

#include <QGeoPositionInfo>

using platformtest::Outcome;
using standin::HttpResponse;

namespace {

// The current position lives in the shared app data, so it is emptied both before and after each
// test. Otherwise the position set by one test would show up in the coordinates another one
// expects.
class ZRRoadConditionBroadcastNetworkEngineTest : public SignedRequestFixture<ZRRoadConditionBroadcastNetworkEngine> {
protected:
    void SetUp() override
    {
        SignedRequestFixture::SetUp();
        ZRAppData::shareInstance().setCurrentLocation(QGeoPositionInfo());
    }
    void TearDown() override
    {
        // The position is reset while the base fixture is still set up, the reverse of the order
        // in SetUp().
        ZRAppData::shareInstance().setCurrentLocation(QGeoPositionInfo());
        SignedRequestFixture::TearDown();
    }
    void answerDetailWith(const QByteArray& answer)
    {
        server.clearRoutes();
        server.route(QStringLiteral("/civra-api-client-other/civra/service/lbs/road/getRoadDetail"),
                     [answer](const standin::HttpRequest&) { return HttpResponse::json(answer); });
    }
};

} // namespace

TEST_F(ZRRoadConditionBroadcastNetworkEngineTest, UnsetTextsGoOutAsUnknownAfterTheSignatureWithoutPosition)
{
    auto params = std::make_shared<ZRRoadConditionBroadcastInterfaceParams>();
    params->pageNumber = 1;
    params->pageSize = 15;
    Outcome outcome;
    engine.roadConditionBroadcastWithParams(params, outcome.completion(), outcome.error());
    ASSERT_TRUE(outcome.waitForEnd());
    ASSERT_EQ(outcome.results.size(), 1);
    const auto roads = outcome.results[0].returnObject.value<QList<ZRRoadConditionBroadcastInfo>>();
    // Asserted before indexing, and equal to the page size requested above.
    ASSERT_EQ(roads.size(), 15);
    EXPECT_EQ(roads[1].identifier.toInt(), 5010);
    EXPECT_EQ(roads[1].statusDescription, QStringLiteral("事故"));
    EXPECT_EQ(roads[1].longtitude, QStringLiteral("130.095457"));

    const QJsonObject body = lastBody();
    EXPECT_EQ(body.value("key_word").toString(), QStringLiteral("unknown"));
    EXPECT_EQ(body.value("user_id").toString(), QStringLiteral("unknown"));
    EXPECT_EQ(params->userID, QStringLiteral("unknown")); // written into the record
    EXPECT_TRUE(signedWith(QString())); // signed before the fill: no business string
    EXPECT_EQ(body.value("page_no"), QJsonValue(1));
    EXPECT_EQ(body.value("serviceType"), QJsonValue(QStringLiteral("")));
    // A missing position is sent as zero with six decimals, not as the "unknown" that the account
    // and person-centre requests use.
    EXPECT_EQ(body.value("latitude").toString(), QStringLiteral("0.000000"));
    EXPECT_EQ(body.value("longitude").toString(), QStringLiteral("0.000000"));
    EXPECT_EQ(body.value("mobile").toString(), QStringLiteral("unknown"));
    // The key is present with a null value, since a missing key would read as undefined and fail
    // here. The fill with "unknown" does not reach this common field.
    EXPECT_TRUE(body.value("city_code").isNull());
    EXPECT_EQ(body.value("timestamp").toString(), QStringLiteral("2026-12-16 09:30:00"));

    // The page fields are integers: numbers even when the caller set none.
    Outcome unpaged;
    // The untouched record sends 0 for both page fields, so a caller who wants a particular page
    // has to set them.
    engine.roadConditionBroadcastWithParams(std::make_shared<ZRRoadConditionBroadcastInterfaceParams>(),
                                            unpaged.completion(), unpaged.error());
    ASSERT_TRUE(unpaged.waitForEnd());
    EXPECT_EQ(lastBody().value("page_no"), QJsonValue(0));
    EXPECT_EQ(lastBody().value("page_size"), QJsonValue(0));
}

TEST_F(ZRRoadConditionBroadcastNetworkEngineTest, PositionAndRecordValuesAsTheyAreSent)
{
    QGeoPositionInfo here(QGeoCoordinate(24.4798, 130.0894), QDateTime::currentDateTime());
    ZRAppData::shareInstance().setCurrentLocation(here);

    auto comments = std::make_shared<ZRRoadConditionCommentListInterfaceParams>();
    comments->type = 2;
    comments->info_id = 5010;
    comments->page_no = 1;
    comments->page_size = 20;
    Outcome listed;
    engine.commentListRoadConditionWithParams(comments, listed.completion(), listed.error());
    ASSERT_TRUE(listed.waitForEnd());
    QJsonObject body = lastBody();
    // The fix in the map kit's datum, where the servers keep the roads and the nearby requests
    // measure from: every road distance is taken from one point.
    const QGeoCoordinate onTheMap = ZRAppData::shareInstance().currentMapCoordinate();
    // Guards the two checks below: if both datums gave nearly the same point, they could pass with
    // the unconverted coordinate as well.
    ASSERT_GT(onTheMap.distanceTo(here.coordinate()), 10) << "the datums differ here";
    // "%f" writes six decimals, so 24.5 would become "24.500000". The comparison is between texts
    // and would fail on any other number of digits.
    EXPECT_EQ(body.value("latitude").toString(), QString::asprintf("%f", onTheMap.latitude()));
    EXPECT_EQ(body.value("longitude").toString(), QString::asprintf("%f", onTheMap.longitude()));
    EXPECT_TRUE(body.contains("status") && body.value("status").isNull()); // arrays are not filled
    EXPECT_EQ(body.value("type"), QJsonValue(2));
    // Of the fields set above only the type is signed; the information id and the page fields are
    // sent without being part of the business string.
    EXPECT_TRUE(signedWith(QStringLiteral("2")));
    ASSERT_EQ(listed.results.size(), 1);

    // The comment's business string is made before its unset user id becomes "unknown".
    auto comment = std::make_shared<ZRRoadConditionPublishCommentInterfaceParams>();
    comment->type = 2;
    comment->info_id = 5010;
    comment->content = QStringLiteral("已经通了");
    Outcome published;
    engine.publishCommentRoadConditionWithParams(comment, published.completion(), published.error());
    ASSERT_TRUE(published.waitForEnd());
    body = lastBody();
    EXPECT_EQ(body.value("user_id").toString(), QStringLiteral("unknown"));
    EXPECT_EQ(body.value("title").toString(), QStringLiteral("unknown"));
    // The parts are the IMSI, the information id and the user id. The server is therefore sent
    // "unknown" as the user id while "(null)" is what was signed, and the order of signing and
    // filling must stay as it is. The comment's text is not signed.
    EXPECT_TRUE(signedWith(QStringLiteral("%1$5010$(null)").arg(ZRAppConfig::shareInstance().IMSI())));
    ASSERT_EQ(published.results.size(), 1);
    EXPECT_FALSE(published.results[0].returnObject.isValid());

    // Collecting and uncollecting set their operation type whatever the caller set.
    for (const auto& [add, type] : {std::pair{true, "1"}, std::pair{false, "2"}}) {
        auto change = std::make_shared<ZRModifyUserCollectionInterfaceParams>();
        change->userID = QStringLiteral("3021");
        change->roadIDs = QVariantList{5010, 5012};
        // "9" is neither of the two expected types, so finding "1" or "2" in the body proves that
        // the engine overwrote it.
        change->operationType = QStringLiteral("9");
        Outcome changed;
        if (add)
            engine.addUserCollecionWithParams(change, changed.completion(), changed.error());
        else
            engine.removeUserCollecionWithParams(change, changed.completion(), changed.error());
        ASSERT_TRUE(changed.waitForEnd());
        EXPECT_EQ(lastBody().value("oper_type").toString(), QLatin1String(type));
        EXPECT_EQ(lastBody().value("road_ids").toArray().size(), 2);
        // Only the user id is signed; the road ids and the operation type are not.
        EXPECT_TRUE(signedWith(QStringLiteral("3021")));
    }
}

TEST_F(ZRRoadConditionBroadcastNetworkEngineTest, NearbyAndCollectedNeedBothCoordinates)
{
    auto nearby = std::make_shared<ZRNearbyRoadConditionInterfaceParams>();
    nearby->longitude = QStringLiteral("130.089400");
    // An empty text counts as missing. This record lacks one coordinate and the collected request
    // below lacks both, and each is refused.
    nearby->latitude = QStringLiteral("");
    Outcome refused;
    EXPECT_FALSE(engine.nearbyRoadConditionWithParams(nearby, refused.completion(), refused.error()));
    // Read without waiting: validation reports its error before the call returns false.
    ASSERT_EQ(refused.errors.size(), 1);
    // The domain is that of the parameters, not of the network engine, which lets a caller tell a
    // refused record from a failed answer.
    EXPECT_EQ(refused.errors[0].domain, GWInterfaceParams::ErrorDomain);
    EXPECT_EQ(refused.errors[0].code, 1);
    EXPECT_EQ(refused.errors[0].description, QStringLiteral("longitude 和 latitude不能为空"));
    Outcome refusedCollected;
    EXPECT_FALSE(engine.userCollecionRoadConditionBroadcastDetailWithParams(
        std::make_shared<ZRUserCollectionInterfaceParams>(), refusedCollected.completion(), refusedCollected.error()));
    EXPECT_EQ(refusedCollected.errors.size(), 1);
    // Gives a request sent by mistake time to arrive. Without running the event loop the server's
    // list would be empty in either case and the check would prove nothing.
    testsupport::runEventLoop(50);
    EXPECT_TRUE(server.requests().isEmpty());

    // The refused record is completed and used again, which shows that a refusal does not make it
    // unusable.
    nearby->latitude = QStringLiteral("24.479800");
    Outcome found;
    engine.nearbyRoadConditionWithParams(nearby, found.completion(), found.error());
    ASSERT_TRUE(found.waitForEnd());
    // Longitude comes first in the business string, then latitude.
    EXPECT_TRUE(signedWith(QStringLiteral("130.089400$24.479800")));
    // The unset number is filled in as text, just like the other unset texts.
    EXPECT_EQ(lastBody().value("show_num").toString(), QStringLiteral("unknown"));
    ASSERT_EQ(found.results.size(), 1);
    const auto roads = found.results[0].returnObject.value<QList<ZRNearbyRoadConditionBroadcastInfo>>();
    ASSERT_FALSE(roads.isEmpty());
    // One JSON "distance" fills both fields.
    EXPECT_FALSE(roads[0].distance.isEmpty());
    EXPECT_EQ(roads[0].distanceInMeter, roads[0].distance);
}

TEST_F(ZRRoadConditionBroadcastNetworkEngineTest, DetailIsMappedAndAnEmptyDetailIsOnlyAnError)
{
    auto params = std::make_shared<ZRRoadConditionBroadcastDetailInterfaceParams>();
    params->roadID = 5010;
    Outcome found;
    engine.roadConditionBroadcastDetailWithParams(params, found.completion(), found.error());
    ASSERT_TRUE(found.waitForEnd());
    EXPECT_TRUE(signedWith(QStringLiteral("5010")));
    EXPECT_EQ(lastBody().value("road_id"), QJsonValue(5010));
    ASSERT_EQ(found.results.size(), 1);
    const auto detail = found.results[0].returnObject.value<ZRRoadConditionBroadcastDetailInfo>();
    EXPECT_EQ(detail.praiseCount.toInt(), 7);
    EXPECT_EQ(detail.updateTime, QStringLiteral("2026-03-02 08:57"));
    ASSERT_EQ(detail.pictureURLStrings.size(), 2);
    // The first address is checked at its start and end only, leaving the host open, while the
    // second is compared whole.
    EXPECT_TRUE(detail.pictureURLStrings[0].startsWith(QStringLiteral("http://")));
    EXPECT_TRUE(detail.pictureURLStrings[0].endsWith(QStringLiteral("/upload/road/5010-1.jpg")));
    EXPECT_EQ(detail.pictureURLStrings[1], QStringLiteral("http://127.0.0.1:18080/standin/images/road-5010-2.jpg"));

    // Another report's time is its list interval before now (5034: 3000 minutes, "2天以前").
    auto other = std::make_shared<ZRRoadConditionBroadcastDetailInterfaceParams>();
    other->roadID = 5034;
    Outcome later;
    // Taken before the request, 3000 * 60 = 180000 seconds back, which is 50 hours and so falls
    // under "2天以前".
    const QDateTime asked = QDateTime::currentDateTime().addSecs(-3000 * 60);
    engine.roadConditionBroadcastDetailWithParams(other, later.completion(), later.error());
    ASSERT_TRUE(later.waitForEnd());
    ASSERT_EQ(later.results.size(), 1);
    const QString time = later.results[0].returnObject.value<ZRRoadConditionBroadcastDetailInfo>().updateTime;
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm");
    // The time is cut to minutes, and the clock may pass into the next minute between the reading
    // above and the answer. Asked at 09:29:59 and answered at 09:30:01, the result is one minute
    // later, so both minutes are accepted.
    EXPECT_TRUE(time == asked.toString(format) || time == asked.addSecs(60).toString(format)) << qPrintable(time);

    struct Case {
        const char* name;
        QByteArray answer;
        bool empty;
    };
    // In the first five cases there is nothing to map, and each ends as an error although the
    // result code is 0. Bare text counts as empty too. An array with an entry is not empty, but it
    // is not a detail object either, so it succeeds without a result.
    const QList<Case> cases = {
        {"empty object", R"({"result_code":0,"data":{}})", true},
        {"empty array", R"({"result_code":0,"data":[]})", true},
        {"null", R"({"result_code":0,"data":null})", true},
        {"absent", R"({"result_code":0})", true},
        {"bare text", R"({"result_code":0,"data":"5010"})", true},
        {"array", R"({"result_code":0,"data":[{"id":1}]})", false},
    };
    for (const Case& c : cases) {
        answerDetailWith(c.answer);
        Outcome outcome;
        engine.roadConditionBroadcastDetailWithParams(params, outcome.completion(), outcome.error());
        ASSERT_TRUE(outcome.waitForEnd()) << c.name;
        // The heart of the empty cases: the error must not be accompanied by a completion for the
        // successful result code.
        EXPECT_EQ(outcome.ends(), 1) << c.name;
        if (c.empty) {
            ASSERT_EQ(outcome.errors.size(), 1) << c.name;
            EXPECT_EQ(outcome.errors[0].description, QStringLiteral("无法获取路况详情")) << c.name;
        } else {
            ASSERT_EQ(outcome.results.size(), 1) << c.name;
            // Callers have to check the object even after a success, as this completion carries
            // none.
            EXPECT_FALSE(outcome.results[0].returnObject.isValid()) << c.name;
        }
    }
}
