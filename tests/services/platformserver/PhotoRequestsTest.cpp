/*
 * Checks the photo requests: which service code each call puts in the path, which fields follow in
 * the query, and what the caller gets from the answer. Every request here is a GET whose path
 * already contains a query, so the engine has to append its fields to it. The fixture's server
 * answers the normal cases; malformed lists come from a local server. Each further request in a
 * test needs a new outcome before its handlers are created.
 */
#include "services/platformserver/ZRRarUzudOvoPhotoCommentInfo.h"
#include "services/platformserver/ZRRarUzudOvoPhotoInfo.h"
#include "services/platformserver/ZRRarUzudOvoPhotoSpecialInfo.h"
#include "tests/services/platformserver/ServiceTypeFixture.h"

#include <QJsonObject>

namespace {

using Engine = ZRCivraFirstTermNetworkEngine;

class PhotoRequestsTest : public ServiceTypeFixture {
protected:
    // Collects every serviceType in query order, duplicates included. A lookup of a single value
    // would hide the second, empty entry that some records add.
    QStringList serviceTypes() const
    {
        QStringList codes;
        for (const auto& [key, value] : queryPairs()) {
            if (key == QLatin1String("serviceType"))
                codes.append(value);
        }
        return codes;
    }
};

} // namespace

TEST_F(PhotoRequestsTest, EveryRequestCarriesItsCodeInThePath)
{
    struct Case {
        QString code;
        // Deferred on purpose: done() and failed() are evaluated when send runs, after the loop
        // has put a new outcome in place.
        std::function<void()> send;
        QStringList expectedCodes; // records built on the service-type base add an empty one
    };
    // In each row the path's code comes first. {"2001", ""} means that the path carries 2001 and
    // the record then adds its own empty serviceType; {"2010"} means that the record has no such
    // field.
    const QList<Case> cases = {
        {"2001",
         [this] {
             engine->recentPhotosWithParams(std::make_shared<ZRRecentPhotosInterfaceParams>(), done(), failed());
         },
         {"2001", ""}},
        {"2008",
         [this] { engine->photoSearchWithParams(std::make_shared<ZRPhotoSearchInterfaceParams>(), done(), failed()); },
         {"2008", ""}},
        {"2000",
         [this] { engine->hotPhotoListWithParams(std::make_shared<ZRHotPhotosInterfaceParams>(), done(), failed()); },
         {"2000", ""}},
        {"2007",
         [this] { engine->minePhotoListWithParams(std::make_shared<ZRMinePhotoInterfaceParams>(), done(), failed()); },
         {"2007", ""}},
        {"2010",
         [this] {
             engine->photoCollectListWithParams(std::make_shared<ZRPhotoCollectListInterfaceParams>(), done(),
                                                failed());
         },
         {"2010"}},
        {"2013",
         [this] {
             engine->specialPhotoListWithParams(std::make_shared<ZRSpecialPhotoListInterfaceParams>(), done(),
                                                failed());
         },
         {"2013", ""}},
        {"2011",
         [this] {
             engine->photoSpecialListWithParams(std::make_shared<ZRPhotoSpecialInterfaceParams>(), done(), failed());
         },
         {"2011", ""}},
        {"2012",
         [this] {
             engine->keyWordSearchPhotoSpecialWithParams(std::make_shared<ZRkeyWordSearchPhotoSpecialInterfaceParams>(),
                                                         done(), failed());
         },
         {"2012", ""}},
        {"1050",
         [this] {
             engine->photoCommentWithParams(std::make_shared<ZRPhotoCommentInterfaceParams>(), done(), failed());
         },
         {"1050"}},
        {"1054",
         [this] {
             engine->addPhotoCommentWithParams(std::make_shared<ZRAddPhotoCommentInterfaceParams>(), done(), failed());
         },
         {"1054"}},
        {"2005",
         [this] {
             engine->deleteMyPhotoCommentWithParams(std::make_shared<ZRDeleteMyPhotoCommentInterfaceParams>(), done(),
                                                    failed());
         },
         {"2005"}},
        {"1051",
         [this] { engine->photoPraiseWithParams(std::make_shared<ZRPhotoPraiseInterfaceParams>(), done(), failed()); },
         {"1051"}},
        {"2002",
         [this] {
             engine->cancelPhotoPraiseWithParams(std::make_shared<ZRCancelPhotoPraiseInterfaceParams>(), done(),
                                                 failed());
         },
         {"2002"}},
        {"2006",
         [this] {
             engine->addPhotoCollectPraiseWithParams(std::make_shared<ZRAddPhotoCollectInterfaceParams>(), done(),
                                                     failed());
         },
         {"2006"}},
        {"2009",
         [this] {
             engine->cancelPhotoCollectPraiseWithParams(std::make_shared<ZRCancelPhotoCollectInterfaceParams>(), done(),
                                                        failed());
         },
         {"2009"}},
        {"2003",
         [this] {
             engine->photoPublishWithParams(std::make_shared<ZRPhotoPublishInterfaceParams>(), done(), failed());
         },
         {"2003", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // Has to come before send(), which builds its handlers from the current outcome.
        outcome = std::make_shared<Outcome>();
        c.send();
        expectSuccess();
        EXPECT_EQ(lastRequest().method, QByteArray("GET"));
        EXPECT_EQ(lastRequest().path, QStringLiteral("/exter.shtml"));
        // The path brings its own '?', so the fields must be joined with '&'. A second '?' would
        // become part of a value.
        EXPECT_EQ(lastRequest().url.toEncoded().count('?'), 1);
        // The closing '&' makes sure that the whole code is matched and that fields follow it.
        EXPECT_TRUE(lastRequest().url.query().startsWith(QStringLiteral("serviceType=") + c.code + QLatin1Char('&')));
        EXPECT_EQ(serviceTypes(), c.expectedCodes);
        EXPECT_EQ(field(QStringLiteral("osType")), QStringLiteral("2"));
    }
}

// The record sets guid and mobile only; city_code is filled in from the common fields. The payload
// of a successful praise is the server's message, not a record.
TEST_F(PhotoRequestsTest, PraiseSendsGuidMobileAndTheCommonFields)
{
    auto params = std::make_shared<ZRPhotoPraiseInterfaceParams>();
    params->guid = QStringLiteral("880021");
    params->mobile = QStringLiteral("unknown");
    engine->photoPraiseWithParams(params, done(), failed());
    expectSuccess();
    EXPECT_EQ(field(QStringLiteral("guid")), QStringLiteral("880021"));
    EXPECT_EQ(field(QStringLiteral("mobile")), QStringLiteral("unknown"));
    EXPECT_EQ(field(QStringLiteral("city_code")), QStringLiteral("990100"));
    EXPECT_EQ(outcome->result.returnObject.toString(), QStringLiteral("点赞成功"));
}

TEST_F(PhotoRequestsTest, PublicationSendsItsTextAsDescription)
{
    auto params = std::make_shared<ZRPhotoPublishInterfaceParams>();
    // Contains '&', '=' and spaces, so it arrives whole only if it is escaped as a single query
    // value.
    params->photoText = QStringLiteral("雨后的 & 城墙 = 美");
    params->filePath = QStringLiteral("upload/photo/a1.jpg");
    params->city_code = QStringLiteral("990400");
    engine->photoPublishWithParams(params, done(), failed());
    expectSuccess();
    EXPECT_EQ(field(QStringLiteral("description")), QStringLiteral("雨后的 & 城墙 = 美"));
    // The property is sent under the name description; its own name must not travel as well.
    EXPECT_FALSE(hasField(QStringLiteral("photoText")));
    EXPECT_EQ(field(QStringLiteral("filePath")), QStringLiteral("upload/photo/a1.jpg"));
    // 990100 is the common value, as the praise request above shows, and 990400 replaces it.
    EXPECT_EQ(field(QStringLiteral("city_code")), QStringLiteral("990400")); // the record wins
    EXPECT_EQ(outcome->result.returnObject.toString(), QStringLiteral("发布成功，等待审核"));
}

TEST_F(PhotoRequestsTest, ListsKeepTheAnswerOrderAndMapTheirRecords)
{
    auto comments = std::make_shared<ZRPhotoCommentInterfaceParams>();
    comments->guid = QStringLiteral("880021");
    engine->photoCommentWithParams(comments, done(), failed());
    expectSuccess();
    const auto list = outcome->result.returnObject.value<QList<ZRRarUzudOvoPhotoCommentInfo>>();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(0).commentId, QStringLiteral("5101"));
    EXPECT_EQ(list.at(2).content, QStringLiteral("栖湖"));

    outcome = std::make_shared<Outcome>();
    // Here the caller supplies the address, code included. The leading space and the trailing line
    // feed have to be trimmed, or the request would miss the route.
    engine->photoListInterfaceURLString(QStringLiteral(" exter.shtml?serviceType=2000\n"),
                                        std::make_shared<ZRRarUzudOvoPhotoListInterfaceParams>(), done(), failed());
    expectSuccess();
    EXPECT_TRUE(lastRequest().url.query().startsWith(QStringLiteral("serviceType=2000&")));
    const auto photos = outcome->result.returnObject.value<QList<ZRRarUzudOvoPhotoInfo>>();
    ASSERT_EQ(photos.size(), 2);
    EXPECT_EQ(photos.at(0).guid, QStringLiteral("880021"));
    // The count is held as a variant, so it is converted before it is compared.
    EXPECT_EQ(photos.at(0).voteCount.toInt(), 12);
    EXPECT_TRUE(photos.at(0).isVote);
    EXPECT_FALSE(photos.at(1).isVote); // absent flags are false

    outcome = std::make_shared<Outcome>();
    engine->photoSpecialListWithParams(std::make_shared<ZRPhotoSpecialInterfaceParams>(), done(), failed());
    expectSuccess();
    const auto topics = outcome->result.returnObject.value<QList<ZRRarUzudOvoPhotoSpecialInfo>>();
    ASSERT_EQ(topics.size(), 2);
    EXPECT_EQ(topics.at(1).subjectName, QStringLiteral("老城门"));
}

// All three bodies have status 0 and end as a success with no photos. One broken element empties
// the whole list: the first body does not yield guids 1 and 2. An object in place of the array and
// a missing list are treated alike.
TEST_F(PhotoRequestsTest, AListWithoutAUsableListIsEmpty)
{
    for (const QByteArray& body : {QByteArray(R"({"status":0,"list":[{"guid":"1"},"broken",{"guid":"2"}]})"),
                                   QByteArray(R"({"status":0,"list":{"guid":"1"}})"), QByteArray(R"({"status":0})")}) {
        SCOPED_TRACE(body.constData());
        standin::HttpServer plain;
        // The body is copied into the handler, so the handler does not depend on the loop
        // variable.
        plain.route(QStringLiteral("/exter.shtml"),
                    [body](const standin::HttpRequest&) { return standin::HttpResponse::json(body); });
        ASSERT_TRUE(plain.listen());
        Engine local(plain.host(), plain.port());
        outcome = std::make_shared<Outcome>();
        local.recentPhotosWithParams(std::make_shared<ZRRecentPhotosInterfaceParams>(), done(), failed());
        expectSuccess();
        // An invalid variant would also convert to an empty list below. This check tells a real
        // empty list from no payload at all.
        ASSERT_TRUE(outcome->result.returnObject.canConvert<QList<ZRRarUzudOvoPhotoInfo>>());
        EXPECT_TRUE(outcome->result.returnObject.value<QList<ZRRarUzudOvoPhotoInfo>>().isEmpty());
    }
}

TEST_F(PhotoRequestsTest, ValuesFromOutsideStayInsideTheirQueryValue)
{
    auto params = std::make_shared<ZRPhotoSearchInterfaceParams>();
    // Each special character would do damage if sent raw: '&' would start new fields, '#' would
    // cut off the rest, and "%20" would come back as a space unless its percent sign is escaped
    // too.
    params->key_word = QStringLiteral("a&serviceType=9999&b=%20#x");
    engine->photoSearchWithParams(params, done(), failed());
    expectSuccess();
    EXPECT_EQ(field(QStringLiteral("key_word")), QStringLiteral("a&serviceType=9999&b=%20#x"));
    // 9999 must not show up as a code; it belongs to the search text.
    EXPECT_EQ(serviceTypes(), (QStringList{"2008", ""}));
    EXPECT_FALSE(hasField(QStringLiteral("b")));
}
