// Publishing a photo: the 140-character rule, the upload read back, the record's fields (topic,
// place and coordinates of this page's own fix, none after the place is removed), the page
// staying ready, and a pick that was no picture.
#include "features/community/QNPlaceFinder.h"
#include "features/photos/ZRRarUzudOvoPhotoPublishViewController.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/PositionSource.h"
#include "platform/ReverseGeocoder.h"
#include "platform/TextView.h"
#include "tests/features/FeatureStandIn.h"
#include "tools/standin/PhotoApiStandIn.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QLabel>

namespace {

// A geocoder that names every place at once.
class StreetGeocoder : public platform::ReverseGeocoder {
public:
    // Answers inside the call, before returning true, so a caller must cope with its completion
    // running while it is still in reverseGeocode(). The datum and the context object are ignored,
    // and the place is the same whatever the coordinate.
    bool reverseGeocode(const QGeoCoordinate& coordinate, platform::CoordinateConverter::Datum, const QObject*,
                        Completion completion) override
    {
        // Stored before the completion runs, so asked.last() is already the coordinate whose name
        // the page is being given.
        asked << coordinate;
        platform::ReverseGeocodeResult result;
        result.addressDetail.streetName = QStringLiteral("莲栖西路");
        result.addressDetail.streetNumber = QStringLiteral("12号");
        completion(result, platform::MapSearchErrorCode::NoError);
        return true;
    }
    QList<QGeoCoordinate> asked;
};

// Sets up publishing with a known place and no login. The geocoder and the position log are set
// for the whole process before a page opens, so the page takes its fix from the recorded drive and
// its street from the geocoder above. A test opens a page, fills it in and calls publish(), which
// returns the fields the server received; an empty result means that no record was sent.
class PhotoPublishTest : public ::testing::Test {
protected:
    PhotoPublishTest()
        : photos(standin::PhotoApiStandIn::install(servers.platform))
    {
        platform::ReverseGeocoder::setShared(geocoder);
        platform::PositionSource::setNmeaLogPath(
            platform::Bundle::mainBundle().pathForResource(QStringLiteral("location/standin-drive.nmea")));
        // The shared location outlives a test, so an empty one replaces whatever an earlier page
        // left there.
        ZRAppData::shareInstance().setCurrentLocation(QGeoPositionInfo());
    }
    ~PhotoPublishTest() override { platform::ReverseGeocoder::setShared(nullptr); }

    ZRRarUzudOvoPhotoPublishViewController* openPage(const QImage& image)
    {
        auto* page = new ZRRarUzudOvoPhotoPublishViewController;
        // The image is handed over before the push, so the page has it by the time it is shown.
        page->setImage(image);
        window.push(page);
        return page;
    }

    // Sends and waits for the page to be ready again; the last 2003 request's fields.
    QUrlQuery publish(ZRRarUzudOvoPhotoPublishViewController* page, const QString& tip, bool waits = true)
    {
        // No events are processed right after the click, so the busy title and the disabled button
        // must be set in the click handler itself. A publish that fails within the click has
        // already left that state, and its caller passes waits as false.
        page->publishButton()->click();
        if (waits) {
            EXPECT_EQ(page->publishButton()->title(), ZRRarUzudOvoPhotoPublishViewController::SendingTitle);
            EXPECT_FALSE(page->publishButton()->isEnabled());
        }
        // EXPECT and not ASSERT, because gtest's fatal macros can't be used in a function that
        // returns a value.
        EXPECT_TRUE(featuretest::waitForTip(&window.window, tip));
        EXPECT_TRUE(testsupport::waitUntil([&] { return page->publishButton()->isEnabled(); }));
        EXPECT_EQ(page->publishButton()->title(), ZRRarUzudOvoPhotoPublishViewController::PublishTitle);
        QUrlQuery last;
        // Later matches overwrite earlier ones, so after two publishes the second record is
        // returned. The fields are parsed from a fully decoded query, so Chinese text can be
        // compared as typed.
        for (const auto& request : servers.requestsTo(QStringLiteral("/exter.shtml"))) {
            if (request.query.queryItemValue(QStringLiteral("serviceType")) == QStringLiteral("2003"))
                last = QUrlQuery(request.query.query(QUrl::FullyDecoded));
        }
        return last;
    }

    // Declared first, so it is built before the constructor's body shares it and is released after
    // the window and the servers.
    std::shared_ptr<StreetGeocoder> geocoder = std::make_shared<StreetGeocoder>();
    featuretest::StandInServers servers;
    standin::PhotoApiStandIn* photos;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(PhotoPublishTest, TextChangesStartingAtOneHundredFortyAreRefused)
{
    auto* page = openPage(QImage(640, 960, QImage::Format_RGB32));
    platform::TextView* text = page->contextTextView();
    const struct {
        int location;
        int length;
        const char* replacement;
        bool accepted;
    } cases[] = {
        {139, 0, "a", true}, {140, 0, "a", false}, {150, 0, "字", false},
        {140, 1, "", true},  {0, 0, "\n", false},  {10, 2, "ab", true},
    };
    // The text view stays empty, so the arguments alone decide. Inserting at 139 makes the 140th
    // character and passes; inserting at 140 would make the 141st and is refused. A deletion at
    // 140 passes because it adds nothing, and a line break is refused even at 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.location) + " " + c.replacement);
        EXPECT_EQ(page->textViewShouldChangeTextInRange(text, c.location, c.length, QString::fromUtf8(c.replacement)),
                  c.accepted);
    }
    // Three changes are refused but two tips are expected: the line break is turned down without
    // the length tip.
    EXPECT_EQ(featuretest::tipTexts(&window.window).count(ZRRarUzudOvoPhotoPublishViewController::TooLongTip), 2);
}

TEST_F(PhotoPublishTest, UploadsThenPublishesWithTheTopicAndThisPagesOwnPlace)
{
    QImage image(640, 960, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    // Another page's fix is not this page's.
    ZRAppData::shareInstance().setCurrentLocation(
        QGeoPositionInfo(QGeoCoordinate(24.5, 130.1), QDateTime::currentDateTime()));
    auto* page = openPage(image);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->locaitonAddress().isEmpty(); }, 10000));
    // The placemark's name, street and number.
    EXPECT_EQ(page->locationLabel()->text(), QStringLiteral("莲栖西路12号"));
    EXPECT_TRUE(page->deleteLocationButton()->isVisible());
    ASSERT_FALSE(geocoder->asked.isEmpty());
    // The coordinates come from the recorded drive, so the expected values are taken from what the
    // geocoder was asked and not written here as constants.
    const QGeoCoordinate fix = geocoder->asked.last();

    ZRRarUzudOvoPhotoSpecialInfo topic;
    topic.id = QStringLiteral("41");
    topic.subjectName = QStringLiteral("春天在哪里");
    page->selectSpecialPhoto(topic);
    page->contextTextView()->setText(QStringLiteral("雨后的公园"));
    testsupport::saveWidgetPicture(window.window.rootViewController()->view(), QStringLiteral("photo-publish"));

    QUrlQuery sent = publish(page, QStringLiteral("发布成功"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("description")), QStringLiteral("雨后的公园"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("subjectId")), QStringLiteral("41"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("subjectName")), QStringLiteral("春天在哪里"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("locationName")), QStringLiteral("莲栖西路12号"));
    // The comparison is on text with the six decimals of %f: a latitude of 24.5 would have to be
    // sent as 24.500000.
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("lat")), QString::asprintf("%f", fix.latitude()));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("lng")), QString::asprintf("%f", fix.longitude()));
    // Nobody is logged in here, and the record then carries the word unknown in place of a number.
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("mobile")), QStringLiteral("unknown"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("action_category")), QStringLiteral("840720"));
    // The upload the stand-in kept is the photo, as a JPEG, at the path the record names.
    const QString path = sent.queryItemValue(QStringLiteral("filePath"));
    // Uploads are looked up without a leading slash, so one is cut off if the record's path has
    // it: /a/b.jpg becomes a/b.jpg.
    QByteArray kept = photos->upload(path.mid(path.startsWith(QLatin1Char('/')) ? 1 : 0));
    QBuffer buffer(&kept);
    // The buffer reads kept in place, so kept must outlive it. If the bytes can't be decoded,
    // read() returns a null image, whose size fails the check below.
    const QImage uploaded = QImageReader(&buffer).read();
    EXPECT_EQ(uploaded.size(), QSize(640, 960)) << path.toStdString();
    EXPECT_FALSE(sent.queryItemValue(QStringLiteral("thumbnailFilePath")).isEmpty());
    // No network selected: the kit still posts and answers with a failure.
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("分享失败")));

    // Removing the place takes its name and coordinates out of the next record; the page stays.
    page->deleteLocationButton()->click();
    EXPECT_EQ(page->locationLabel()->text(), QStringLiteral("定位地点"));
    sent = publish(page, QStringLiteral("发布成功"));
    // The fields must be absent and not just empty, since hasQueryItem() is also true for a key
    // with an empty value.
    for (const char* key : {"locationName", "lat", "lng"})
        EXPECT_FALSE(sent.hasQueryItem(QString::fromLatin1(key))) << key;
    // A successful publish doesn't clear the topic, so the second record carries it without a new
    // selection.
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("subjectId")), QStringLiteral("41"));
    EXPECT_EQ(window.top(), page);
}

TEST_F(PhotoPublishTest, APickThatWasNoPictureFailsAndTheButtonIsReadyAgain)
{
    auto* page = openPage(QImage());
    // The upload sends nothing and answers never: the page fails at once.
    const QUrlQuery sent = publish(page, ZRRarUzudOvoPhotoPublishViewController::PublishFailedTip, false);
    EXPECT_TRUE(sent.isEmpty()); // nothing published
}

TEST_F(PhotoPublishTest, AnUploadWithoutAFileRecordPublishesNothing)
{
    // All three answers report status 0, so the status alone can't decide success: the list is
    // absent, then empty, then holds a record with no fields.
    for (const char* answer : {R"({"status":0})", R"({"status":0,"relist":[]})", R"({"status":0,"relist":[{}]})"}) {
        const QByteArray body(answer);
        // Replaces the upload answer for this round. The handler runs later, when the page
        // uploads, so it holds its own copy of the body and not a reference to the loop's local.
        servers.platform.route(QByteArray("POST"), QStringLiteral("/uploadFile.action"),
                               [body](const standin::HttpRequest&) { return standin::HttpResponse::json(body); });
        auto* page = openPage(QImage(640, 960, QImage::Format_RGB32));
        page->contextTextView()->setText(QStringLiteral("雨后的公园"));
        const QUrlQuery sent = publish(page, ZRRarUzudOvoPhotoPublishViewController::PublishFailedTip);
        // Recorded requests add up over the rounds, so an empty result covers the earlier answers
        // too.
        EXPECT_TRUE(sent.isEmpty()) << answer; // no 2003 request
        EXPECT_EQ(page->contextTextView()->text(), QStringLiteral("雨后的公园"));
    }
}

TEST(QNPlaceFinderNaming, EachRuleNamesThePlacemarkItsWay)
{
    const struct {
        const char* street;
        const char* number;
        QNPlaceFinder::Naming naming;
        const char* name;
    } cases[] = {
        {"莲栖西路", "12号", QNPlaceFinder::Naming::Name, "莲栖西路12号"},
        {"莲栖西路", "12号", QNPlaceFinder::Naming::StreetOrName, "莲栖西路"},
        {"", "12号", QNPlaceFinder::Naming::StreetOrName, "12号"},
        {"", "", QNPlaceFinder::Naming::Name, ""},
    };
    // Name joins street and number. StreetOrName takes the street alone and falls back to the
    // joined name without one: an empty street with 12号 gives 12号. With both empty the name is
    // empty too.
    for (const auto& c : cases) {
        platform::ReverseGeocodeResult place;
        place.addressDetail.streetName = QString::fromUtf8(c.street);
        place.addressDetail.streetNumber = QString::fromUtf8(c.number);
        EXPECT_EQ(QNPlaceFinder::nameOf(place, c.naming), QString::fromUtf8(c.name)) << c.name;
    }
}
