// The stand-ins' sample city agrees with itself: a tile or a row names what its page shows, the
// coupons that media pages name exist, travel items say the same in their list and their detail,
// and photos read as posted by people before today.
#include "StationPost.h"

#include "tools/standin/PhotoApiStandIn.h"
#include "tools/standin/StandInApis.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QRegularExpression>
#include <QDateTime>
#include <QSet>

using standin::StationApiStandIn;

namespace {

class SampleAgreement : public ::testing::Test {
protected:
    void SetUp() override
    {
        keys = StationApiStandIn::sampleKeys();
        standin::StandInApis::installStation(server);
        // A fatal failure in SetUp() keeps the test body from running, so the tests can take a
        // listening server for granted.
        ASSERT_TRUE(server.listen());
    }
    // Posts the items as a form and returns the answer's "data" object. A failed answer is
    // reported here, with its path and form, but does not stop the test: the caller gets what
    // "data" holds, or an empty object. ASSERT could not be used, since it needs a function that
    // returns void.
    QJsonObject data(const QString& path, const QList<QPair<QString, QString>>& items = {})
    {
        QUrlQuery form;
        form.setQueryItems(items);
        const QJsonObject answer = standintest::stationPost(server, path, QStringLiteral("－1"), keys, form);
        EXPECT_EQ(answer.value("ret").toInt(-1), 0) << path.toStdString() << " " << form.toString().toStdString();
        return answer.value("data").toObject();
    }
    // Takes a path on this server, not a full address. It returns the body whatever the status is,
    // so callers have to check the text.
    QString fetched(const QString& path)
    {
        QNetworkAccessManager nam;
        QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(server.baseUrl().toString() + path)));
        testsupport::waitUntil([reply] { return reply->isFinished(); });
        reply->deleteLater();
        return QString::fromUtf8(reply->readAll());
    }

    standin::HttpServer server;
    StationApiStandIn::Keys keys;
};

} // namespace

TEST_F(SampleAgreement, TilesAndRowsNameWhatTheirPagesShow)
{
    // The audio home's tiles open the programme they name.
    for (const QJsonValue& group : data("audio/vod_recom").value("vod_group").toArray()) {
        for (const QJsonValue& tile : group["vod_list"].toArray()) {
            const QString id = tile["vod_id"].toString();
            EXPECT_EQ(data("audio/vod_detail", {{"audio_id", id}}).value("audio_name").toString(),
                      tile["vod_name"].toString())
                << id.toStdString();
        }
    }
    // A live channel's row, its home tile and its page agree on the channel and the programme on air.
    const QJsonArray lives = data("video/live_list", {{"start", "0"}, {"count", "50"}}).value("lives").toArray();
    // Stops on a short list, because the loop below would agree about nothing if there were no
    // rows.
    ASSERT_GT(lives.size(), 10);
    QSet<QString> names;
    for (const QJsonValue& live : lives) {
        const QString id = live["channel_id"].toString();
        const QJsonObject page = data("video/live_detail", {{"channel_id", id}});
        EXPECT_EQ(page.value("channel_name").toString(), live["channel_name"].toString()) << id.toStdString();
        EXPECT_EQ(page.value("program_name").toString(), live["program_name"].toString()) << id.toStdString();
        names.insert(live["channel_name"].toString());
    }
    // Equal sizes mean that no two channels share a name.
    EXPECT_EQ(names.size(), lives.size());
    for (const QJsonValue& tile : data("video/broadcast_recom").value("channel_list").toArray()) {
        // A tile's channel id may be text or a number. toString() on a JSON number gives an empty
        // string, so a number goes through toInt() first: 201 becomes "201".
        const QString id = tile["channel_id"].isString() ? tile["channel_id"].toString()
                                                         : QString::number(tile["channel_id"].toInt());
        const QJsonObject page = data("video/live_detail", {{"channel_id", id}});
        // The tile carries the programme on air as video_name, where the live page calls it
        // program_name.
        EXPECT_EQ(page.value("program_name").toString(), tile["video_name"].toString()) << id.toStdString();
        EXPECT_EQ(page.value("channel_name").toString(), tile["channel_name"].toString()) << id.toStdString();
    }
}

TEST_F(SampleAgreement, MediaPagesNameCouponsOfTheCatalogueByTheirTitles)
{
    QList<QJsonObject> pages{data("video/live_detail", {{"channel_id", "201"}}),
                             data("audio/vod_detail", {{"audio_id", "304"}}),
                             data("video/vod_detail", {{"video_id", "5002"}})};
    // The radio channel ids are the keys of "channels" in the sample file, so a channel added
    // there is tested with no change here.
    const QJsonObject radio = QJsonDocument::fromJson(standin::StandInApis::sampleData("station/audio/live_detail.json"))
                                  .object()
                                  .value("channels")
                                  .toObject();
    for (const QString& id : radio.keys())
        pages << data("audio/live_detail", {{"channel_id", id}});
    int named = 0;
    for (const QJsonObject& page : pages) {
        const QString coupon = page.value("coupon_id").toString();
        // A page need not name a coupon; the count after the loop makes sure that enough of them
        // do.
        if (coupon.isEmpty())
            continue;
        ++named;
        EXPECT_EQ(data("coupon/content_detail", {{"coupon_id", coupon}}).value("title").toString(),
                  page.value("coupon_name").toString())
            << coupon.toStdString();
    }
    EXPECT_GE(named, 4);
}

TEST_F(SampleAgreement, TravelItemsAgreeBetweenListAndDetailAndEachStrategyHasItsOwnWords)
{
    // Types 1 to 4 share content_detail. Type 0, the strategies, has a detail call of its own and
    // is handled after this loop.
    for (const char* type : {"1", "2", "3", "4"}) {
        const QJsonArray items =
            data("travel/content_list", {{"type", type}, {"start", "0"}, {"count", "50"}}).value("travel_list").toArray();
        ASSERT_FALSE(items.isEmpty()) << type;
        for (const QJsonValue& item : items) {
            const QString id = item["travel_id"].toString();
            const QJsonObject detail = data("travel/content_detail", {{"content_id", id}, {"type", type}});
            EXPECT_EQ(detail.value("tag").toString(), item["tag"].toString()) << id.toStdString();
            // The district the list names is the one of the address.
            const QString district = item["subtitle"].toString().section(QStringLiteral(" · "), 1);
            const QString address = detail.value("add").toString();
            // The district is all that follows the first " · " of the subtitle: "A · B" gives "B".
            // A subtitle without the separator gives an empty text and fails here.
            EXPECT_FALSE(district.isEmpty()) << id.toStdString();
            // An item may lack an address; its district then has nothing to be compared with.
            if (!address.isEmpty())
                EXPECT_TRUE(address.contains(district)) << id.toStdString() << " " << address.toStdString();
        }
    }
    const QJsonArray strategies =
        data("travel/content_list", {{"type", "0"}, {"start", "0"}, {"count", "50"}}).value("travel_list").toArray();
    ASSERT_FALSE(strategies.isEmpty());
    const QRegularExpression text(QStringLiteral("<p[^>]*>([^<]+)</p>"));
    QSet<QString> subtitles;
    QSet<QString> texts;
    int pages = 0;
    for (const QJsonValue& strategy : strategies) {
        const QString id = strategy["travel_id"].toString();
        subtitles.insert(strategy["subtitle"].toString());
        const QString page = data("travel/strategy_detail", {{"strategy_id", id}}).value("content_url").toString();
        if (page.isEmpty())
            continue;
        ++pages;
        // content_url is a full address, but fetched() puts the server's base in front itself, so
        // only the path is passed on. The words are those of the first paragraph that has no tags
        // inside it.
        const QString words = text.match(fetched(QUrl(page).path())).captured(1);
        EXPECT_FALSE(words.isEmpty()) << id.toStdString();
        texts.insert(words);
    }
    // Sets drop repeats, so equal sizes mean that all subtitles differ. The page texts are
    // measured against pages instead, because strategies without a content_url were skipped.
    EXPECT_EQ(subtitles.size(), strategies.size());
    EXPECT_EQ(texts.size(), pages);
}

TEST(SamplePhotos, ReadAsPostedByPeopleBeforeToday)
{
    standin::HttpServer server;
    standin::StandInApis::installPlatform(server);
    // The photos are read straight from the object that install() returns, so this server never
    // has to listen.
    standin::PhotoApiStandIn* photos = standin::PhotoApiStandIn::install(server);
    // A fixed day, so the bounds below do not move with the day the test is run.
    const QDateTime today(QDate(2026, 12, 18), QTime(0, 0));
    QSet<QString> texts;
    for (int i = 0; i < standin::PhotoApiStandIn::SampleCount; ++i) {
        // Sample ids run on from 880001, one for each index up to SampleCount.
        const QJsonObject photo = photos->photo(QString::number(880001 + i));
        ASSERT_FALSE(photo.isEmpty()) << i;
        // The list shows the author's name, the detail the number: one and the same.
        EXPECT_EQ(photo.value("userName").toString(), photo.value("mobile").toString()) << i;
        const QString text = photo.value("desc").toString();
        // Any digit or # fails, which rules out numbered captions such as "photo 3".
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[#0-9]")))) << text.toStdString();
        texts.insert(text);
        const QDateTime posted =
            QDateTime::fromString(photo.value("pubDate").toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Both bounds are strict: midnight of the fixed day is too late, and exactly 30 days
        // before it is too early. A text that does not fit the format gives an invalid time and
        // fails first.
        EXPECT_TRUE(posted.isValid() && posted < today && posted > today.addDays(-30))
            << photo.value("pubDate").toString().toStdString();
    }
    // No two photos may share a caption.
    EXPECT_EQ(texts.size(), standin::PhotoApiStandIn::SampleCount);
}
