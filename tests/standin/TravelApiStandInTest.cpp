// The travel stand-in: pages of each list with their end flag and recommend flags, refusals,
// details and strategies with the server's own addresses, and strategy pages counted per load,
// one growing with every load.
#include "StationPost.h"

#include "tools/standin/TravelApiStandIn.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using standin::StationApiStandIn;
using standin::TravelApiStandIn;

namespace {

class TravelStandIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The same keys are given to the station here and used for signing in post(); if they
        // differed, the posts would be refused.
        keys = StationApiStandIn::sampleKeys();
        travel = TravelApiStandIn::install(server, *StationApiStandIn::install(server, keys));
        ASSERT_TRUE(server.listen());
    }
    QJsonObject post(const QString& path, const QList<QPair<QString, QString>>& items)
    {
        QUrlQuery form;
        form.setQueryItems(items);
        // The minus in this account is the full-width character, not the ASCII hyphen. Retyping it
        // as "-1" would sign for a different account.
        return standintest::stationPost(server, path, QStringLiteral("－1"), keys, form);
    }
    QJsonObject page(const QString& type, int start)
    {
        return post("travel/content_list", {{"type", type}, {"start", QString::number(start)}, {"count", "10"}});
    }
    // A plain GET without a signature. Each call is a page load of its own, which matters for
    // pageLoads() and for the page that grows.
    QString pageOf(const QString& id)
    {
        QNetworkAccessManager nam;
        QNetworkReply* reply =
            nam.get(QNetworkRequest(QUrl(server.baseUrl().toString() + "/standin/travel/" + id + ".html")));
        testsupport::waitUntil([reply] { return reply->isFinished(); });
        reply->deleteLater();
        return QString::fromUtf8(reply->readAll());
    }
    int pageHeight(const QString& id)
    {
        const QString html = pageOf(id);
        // Reads the digits between the first "height:" (7 characters) and the next "px". In
        // "height:900px" at is 0 and "px" is at 10, so 10 - 0 - 7 = 3 characters are taken, giving
        // 900. Without "height:" the result is -1.
        const qsizetype at = html.indexOf(QLatin1String("height:"));
        return at < 0 ? -1 : html.mid(at + 7, html.indexOf(QLatin1String("px"), at) - at - 7).toInt();
    }

    standin::HttpServer server;
    StationApiStandIn::Keys keys;
    TravelApiStandIn* travel = nullptr;
};

} // namespace

TEST_F(TravelStandIn, ListsPageByStartAndCountPerType)
{
    // With pages of 10, type 0 has 23 entries (3 left at start 20) and type 3 has 13. A start past
    // the end, as for type 4, is no error: it gives an empty list with the end flag set.
    const struct {
        const char* type;
        int start;
        int size;
        int end;
    } cases[] = {{"0", 0, 10, 0}, {"0", 20, 3, 1}, {"1", 0, 10, 0}, {"3", 10, 3, 1}, {"4", 30, 0, 1}};
    for (const auto& c : cases) {
        const QJsonObject answer = page(QString::fromLatin1(c.type), c.start);
        EXPECT_EQ(answer.value("ret").toInt(-1), 0);
        const QJsonObject data = answer.value("data").toObject();
        EXPECT_EQ(data.value("travel_list").toArray().size(), c.size) << c.type << " " << c.start;
        EXPECT_EQ(data.value("is_end").toInt(), c.end);
        EXPECT_EQ(data.value("type").toInt(), QString::fromLatin1(c.type).toInt());
    }
    const QJsonArray first = page("1", 0).value("data").toObject().value("travel_list").toArray();
    QStringList flags;
    // The first four entries carry the flag in four forms: the number 0, the number 1, the string
    // "1" and no flag at all. A quote mark is added to strings so that "1" and 1 stay apart in the
    // comparison.
    for (int i = 0; i < 4; ++i) {
        const QJsonValue flag = first.at(i).toObject().value("is_recommend");
        flags << (flag.isUndefined() ? QStringLiteral("missing")
                                     : flag.toVariant().toString() + (flag.isString() ? "\"" : ""));
    }
    EXPECT_EQ(flags, (QStringList{"0", "1", "1\"", "missing"}));
    EXPECT_EQ(page("9", 0).value("desp").toString(), QStringLiteral("栏目不存在"));
    EXPECT_NE(page("9", 0).value("ret").toInt(), 0);
}

TEST_F(TravelStandIn, DetailsAndStrategiesNameThisServer)
{
    const QJsonObject detail =
        post("travel/content_detail", {{"content_id", "301"}, {"type", "3"}}).value("data").toObject();
    EXPECT_EQ(detail.value("coupon_id").toString(), "C101");
    EXPECT_TRUE(detail.value("pic_url").toArray().first().toString().startsWith(server.baseUrl().toString()));
    const QJsonObject plain =
        post("travel/content_detail", {{"content_id", "205"}, {"type", "2"}}).value("data").toObject();
    // Here the type is a JSON string, while the list answers it as a number; toString() on a
    // number would be empty.
    EXPECT_EQ(plain.value("type").toString(), "2");
    EXPECT_FALSE(post("travel/content_detail", {{"content_id", "nope"}}).contains("data"));

    const QJsonObject route =
        post("travel/strategy_detail", {{"strategy_id", "s1"}, {"type", "0"}}).value("data").toObject();
    EXPECT_EQ(route.value("spots").toArray().size(), 3);
    EXPECT_EQ(route.value("content_url").toString(), server.baseUrl().toString() + "/standin/travel/s1.html");
    EXPECT_FALSE(
        post("travel/strategy_detail", {{"strategy_id", "s3"}}).value("data").toObject().contains("content_url"));
    // Strategy s2 is the one without stops; this holds whether "spots" is an empty array or
    // absent.
    EXPECT_TRUE(post("travel/strategy_detail", {{"strategy_id", "s2"}})
                    .value("data")
                    .toObject()
                    .value("spots")
                    .toArray()
                    .isEmpty());
    EXPECT_FALSE(post("travel/strategy_detail", {{"strategy_id", "x9"}}).contains("data"));
}

TEST_F(TravelStandIn, StrategyPagesHaveTheirHeightAndAGrowingOneGrows)
{
    EXPECT_EQ(pageHeight("s1"), 900);
    // The page's height holds its stops and a sketch of the route, not a blank.
    const QString s1 = pageOf("s1");
    EXPECT_TRUE(s1.contains(QStringLiteral("第1站：栖湖公园")) && s1.contains(QStringLiteral("第3站：老字号面馆")));
    EXPECT_TRUE(s1.contains(QStringLiteral("<svg")));
    // pageHeight and pageOf each fetched s1 once, which makes 2. Another fetch of s1 above this
    // line changes the number.
    EXPECT_EQ(travel->pageLoads("s1"), 2);
    // The order counts: the first load of s4 is 500 high and the second 620, so an extra load
    // before these would break both.
    EXPECT_EQ(pageHeight("s4"), 500);
    EXPECT_EQ(pageHeight("s4"), 620);
    EXPECT_EQ(pageHeight("s3"), -1) << "a strategy without a page";
}
