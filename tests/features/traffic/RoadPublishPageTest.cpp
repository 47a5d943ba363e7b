// The publish page against the stand-in: the opening text and mark, the rewrite of the leading
// "status direction", the 140 rule for typing, pasting and the return key, the place found by
// locating, the photo grid and picker limits, and publishing with and without photos.
#include "RoadTestSupport.h"

#include "features/traffic/ZRRoadBroadcastPublishViewController.h"
#include "platform/AssetsPickerController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/NotificationCenter.h"
#include "platform/PositionSource.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "tests/features/FeatureStandIn.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QTest>

namespace {

// Photos and the report go to different addresses. Counting the requests to each lets the tests
// tell a failed upload from a failed report.
const QString ReportPath = roadtest::RoadPathPrefix + QStringLiteral("addRoadExpose");
const QString UploadPath = QStringLiteral("/uploadFile.action");

platform::PickedAsset photoOf(const QColor& colour)
{
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(colour);
    // The full picture comes first, then its thumbnail; 800 x 600 fitted into 150 x 150 gives 150
    // x 112. Single-colour pictures let the upload test recognise the order by colour.
    return {image, image.scaled(150, 150, Qt::KeepAspectRatio)};
}

// The pictures of a multipart upload, in order.
QList<QImage> uploadedImages(const standin::HttpRequest& request)
{
    QList<QImage> images;
    qsizetype at = 0;
    // A JPEG starts with FF D8 FF and ends with FF D9, so the pictures can be cut out of the body
    // without parsing the multipart boundaries.
    while ((at = request.body.indexOf("\xFF\xD8\xFF", at)) >= 0) {
        const qsizetype end = request.body.indexOf("\xFF\xD9", at);
        // A picture without an end marker is left out and ends the search; the pictures found
        // before it are still returned.
        if (end < 0)
            break;
        // The two bytes of the end marker belong to the picture, hence end + 2, and the next
        // search starts right behind them.
        images.append(QImage::fromData(request.body.mid(at, end + 2 - at), "JPEG"));
        at = end + 2;
    }
    return images;
}

class RoadPublishPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        roadtest::resetRoadState();
        // The login supplies the user id that the report must carry, "77" in the publishing test.
        // It follows the reset, which would otherwise clear it.
        roadtest::logIn();
    }
    void TearDown() override
    {
        // The replay path is a process-wide setting that one test turns on. Clearing it here works
        // even when a failed ASSERT ends that test early, so the others keep running without a
        // position source.
        platform::PositionSource::setNmeaLogPath({});
        roadtest::resetRoadState();
    }

    ZRRoadBroadcastPublishViewController* open(const QString& status, const QString& place = {})
    {
        auto* page = new ZRRoadBroadcastPublishViewController;
        // Status and place are set before the push, because the tests expect the opening text to
        // be built from them as soon as this returns. Without a second argument the place is
        // empty, which is the case the locating test needs.
        page->setRoadCondition(status);
        page->setLocationString(place);
        window.push(page);
        return page;
    }
    static platform::Button* tileNamed(ZRRoadBroadcastPublishViewController* page, const QString& label)
    {
        // Tiles are found by their exact title and not by index, so the tests do not depend on the
        // order of the tiles. An unknown label gives null.
        for (platform::Button* tile : page->statusTiles()) {
            if (tile->title() == label)
                return tile;
        }
        return nullptr;
    }

    featuretest::StandInServers servers;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(RoadPublishPageTest, OpensWithStatusAndEastAndFindsThePlace)
{
    // The device replays the sample drive (the other tests have no position source).
    platform::PositionSource::setNmeaLogPath(QStringLiteral(CITYMEDIA_SOURCE_RESOURCES "/location/standin-drive.nmea"));
    ZRRoadBroadcastPublishViewController* page = open(QStringLiteral("交通拥堵"));
    EXPECT_EQ(page->title(), QStringLiteral("路况发布"));
    // The direction defaults to east, so the text is ready to send before anything is chosen.
    EXPECT_EQ(page->publishTextView()->text(), QStringLiteral("交通拥堵 向东"));
    platform::Button* jam = tileNamed(page, QStringLiteral("交通拥堵"));
    ASSERT_TRUE(jam);
    // The mark overlaps the tile's upper right corner. QRect::right() is one less than the true
    // edge, hence the + 1: a tile at x = 14, y = 20 and 51 wide puts the mark at (55, 17).
    EXPECT_EQ(page->roadConditionSelectedImageView()->pos(), QPoint(jam->geometry().right() + 1 - 10, jam->y() - 3));
    // The six tiles share what is left after 68 points of margins and gaps, in whole pixels: a 375
    // point screen gives 307 / 6 = 51.
    const int side = (platform::Screen::mainScreen().width() - 68) / 6;
    EXPECT_EQ(jam->width(), side);
    EXPECT_EQ(page->preDirecteButton()->title(), QStringLiteral("向东"));
    EXPECT_TRUE(page->locationManager()->isUpdating());

    // The device fix is geocoded and its "Name" becomes the place; then updates stop.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !page->locationTextField()->text().isEmpty(); }, 15000));
    EXPECT_EQ(page->locationString(), page->locationTextField()->text());
    EXPECT_EQ(page->reloadLocationButton()->title(), QStringLiteral("位置错误？点击可重新定位"));
    EXPECT_FALSE(page->locationManager()->isUpdating());
    EXPECT_TRUE(ZRAppData::shareInstance().currentLocation().isValid());

    // The checks that follow run before the event loop turns again, so the locating title and the
    // disabled button are seen before a new fix can replace them.
    page->reloadLocationAction();
    EXPECT_EQ(page->reloadLocationButton()->title(), QStringLiteral("地址正在定位中..."));
    EXPECT_FALSE(page->reloadLocationButton()->isEnabled());
    // The failure is delivered by calling the delegate method directly, as the replay would not
    // produce one. The button must be enabled again, or the user could not retry.
    page->didFailWithError(page->locationManager(), {"kCLErrorDomain", 1, "denied"});
    EXPECT_EQ(page->reloadLocationButton()->title(), QStringLiteral("定位失败，点击可重新定位"));
    EXPECT_TRUE(page->reloadLocationButton()->isEnabled());
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("road-publish-page"));
}

TEST_F(RoadPublishPageTest, TilesAndDirectionsRewriteOnlyTheLeadingStatusAndDirection)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"顺畅 向东", "事故 向北"},
        {"顺畅 向东 前方有车抛锚", "事故 向北 前方有车抛锚"},
        {"前方有车抛锚", "事故 向北 前方有车抛锚"},
        {"", "事故 向北"},
        {"顺畅 向东边走", "事故 向北边走"},
    };
    // Status and direction at the start are replaced, and a text that lacks them gets them in
    // front. The last case shows that no space is needed after the direction: "向东边走" becomes
    // "向北边走", with the rest kept.
    for (const auto& c : cases) {
        EXPECT_EQ(ZRRoadBroadcastPublishViewController::rewrittenText(QString::fromUtf8(c.text), "事故", "向北"),
                  QString::fromUtf8(c.expected))
            << c.text;
    }

    ZRRoadBroadcastPublishViewController* page = open(QStringLiteral("顺畅"), QStringLiteral("栖湖南路"));
    page->publishTextView()->setText(QStringLiteral("顺畅 向东 车很多"));
    // Button 1 is west. The status and the user's own words stay, and the arrow image moves from
    // button 0 to button 1, which is how the choice is shown.
    page->directorySelectButtonAction(page->directionButtons().at(1));
    EXPECT_EQ(page->publishTextView()->text(), QStringLiteral("顺畅 向西 车很多"));
    EXPECT_TRUE(page->directionButtons().at(0)->image().isNull());
    EXPECT_FALSE(page->directionButtons().at(1)->image().isNull());
    page->roadConditionAction(tileNamed(page, QStringLiteral("道路封闭")));
    EXPECT_EQ(page->roadCondition(), QStringLiteral("道路封闭"));
    // The direction chosen before survives the change of status: the text keeps "向西" and does not
    // fall back to the opening "向东".
    EXPECT_EQ(page->publishTextView()->text(), QStringLiteral("道路封闭 向西 车很多"));

    const struct {
        const char* label;
        const char* code;
    } codes[] = {{"顺畅", "1"}, {"缓慢", "2"},     {"道路封闭", "3"}, {"交通拥堵", "4"},
                 {"事故", "5"}, {"警察执法", "6"}, {"道路封锁", ""},  {"", ""}};
    // The codes do not follow the order of the map's buttons, where "交通拥堵" comes before "道路封闭" but
    // has code 4 against 3. A label that differs in one character, or an empty one, gives an empty
    // code.
    for (const auto& c : codes)
        EXPECT_EQ(ZRRoadBroadcastPublishViewController::roadConditionStatus(QString::fromUtf8(c.label)),
                  QString::fromUtf8(c.code))
            << c.label;
}

TEST_F(RoadPublishPageTest, TypingFrom140IsRefusedAPasteBeforeItIsTakenWholeAndReturnEndsEditing)
{
    ZRRoadBroadcastPublishViewController* page = open(QStringLiteral("顺畅"), QStringLiteral("栖湖南路"));
    platform::TextView* text = page->publishTextView();
    // Setting the text from code fills it to exactly 140, the first position at which typing must
    // be refused.
    text->setText(QString(140, QLatin1Char('x')));
    text->setFocus();
    QTextCursor cursor = text->textCursor();
    cursor.movePosition(QTextCursor::End);
    // textCursor() returns a copy, so moving it has no effect on the view until it is set back.
    text->setTextCursor(cursor);
    QTest::keyClick(text, Qt::Key_A);
    EXPECT_EQ(text->text().size(), 140);
    EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("字数超过140,请重新编辑")));
    // Deleting is always allowed.
    QTest::keyClick(text, Qt::Key_Backspace);
    EXPECT_EQ(text->text().size(), 139);

    // A paste from position 100 is taken whole, past 140.
    cursor.setPosition(100);
    text->setTextCursor(cursor);
    QApplication::clipboard()->setText(QString(60, QLatin1Char('y')));
    text->paste();
    EXPECT_EQ(text->text().size(), 199);
    // The input method's commit from position 150 is refused.
    cursor.setPosition(150);
    text->setTextCursor(cursor);
    // An input method commits text through this event and not through key presses, so it needs a
    // check of its own. The same event is sent twice, from 150 and then from 3.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("路"));
    QApplication::sendEvent(text, &commit);
    EXPECT_EQ(text->text().size(), 199);
    cursor.setPosition(3);
    text->setTextCursor(cursor);
    QApplication::sendEvent(text, &commit);
    // The text was already longer than 140, yet a commit at position 3 is accepted, 199 + 1 = 200.
    // This confirms that the limit applies to the position.
    EXPECT_EQ(text->text().size(), 200);
    // Return ends editing and adds nothing.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(text->text().size(), 200);
    EXPECT_FALSE(text->hasFocus());
}

TEST_F(RoadPublishPageTest, ThePickerTakesWhatIsLeftOfSixAndASinglePhotoIsAdded)
{
    ZRRoadBroadcastPublishViewController* page = open(QStringLiteral("顺畅"), QStringLiteral("栖湖南路"));
    // The delegate method is called directly, with no picker to close. One photo and then three
    // must add up to four, so a later choice extends the list and does not replace it.
    page->assetsPickerDidSelectAssets(nullptr, {photoOf(Qt::red)});
    EXPECT_EQ(page->thumbnailPhotoArray().size(), 1);
    page->assetsPickerDidSelectAssets(nullptr, {photoOf(Qt::red), photoOf(Qt::green), photoOf(Qt::blue)});
    ASSERT_EQ(page->photoImageViewArray().size(), 4);
    EXPECT_TRUE(page->addPhotoButton()->isVisible());

    page->actionSheetClickedButtonAtIndex(nullptr, 0);
    auto* picker = qobject_cast<platform::AssetsPickerController*>(window.top());
    ASSERT_TRUE(picker);
    // The limit passed on is the room left: 6 - 4 = 2.
    EXPECT_EQ(picker->maximumNumberOfSelection(), 2);
    // Here the real picker is passed, so the page must also take it off the stack, which the next
    // check confirms.
    page->assetsPickerDidSelectAssets(picker, {photoOf(Qt::red), photoOf(Qt::green)});
    EXPECT_EQ(window.top(), page);
    EXPECT_EQ(page->fullScreenPhotoArray().size(), 6);
    EXPECT_FALSE(page->addPhotoButton()->isVisible());
    // Cells three to a row, 10 points apart, the first 14 points in.
    const double cell = (platform::Screen::mainScreen().width() - 48) / 3.0;
    // Index 4 is the second cell of the second row. On a 375 point screen a cell is 109 wide and
    // 81.75 high, so it sits at (133, 101) with size 109 x 81; the fractions are cut after the
    // sums.
    EXPECT_EQ(page->photoImageViewArray().at(4)->geometry(),
              QRect(int(14 + cell + 10), int(10 + cell * 0.75 + 10), int(cell), int(cell * 0.75)));
    // The camera is not there: "拍照" opens nothing.
    page->actionSheetClickedButtonAtIndex(nullptr, 1);
    EXPECT_EQ(window.top(), page);
    // Removing the sixth photo leaves five, so there is room again and the add button must come
    // back.
    page->deletePhotoAction(5);
    EXPECT_TRUE(page->addPhotoButton()->isVisible());
}

TEST_F(RoadPublishPageTest, PublishingUploadsThePhotosInOrderThenReportsTheirPaths)
{
    ZRRoadBroadcastPublishViewController* page = open(QStringLiteral("事故"), QStringLiteral("栖湖南路"));
    page->assetsPickerDidSelectAssets(nullptr, {photoOf(Qt::red), photoOf(Qt::green), photoOf(Qt::blue)});
    // Taking out the green photo in the middle leaves red and blue, which shows both that the
    // right one was removed and that the order was kept.
    page->deletePhotoAction(1);
    int refreshes = 0;
    QObject receiver;
    platform::NotificationCenter::defaultCenter().addObserver(ZRRoadBroadcastPublishViewController::RefreshNotification,
                                                              &receiver,
                                                              [&](const platform::Notification&) { ++refreshes; });
    page->publishButtonAction();
    // The report goes out after the upload has been answered, so once it is here the upload
    // request can be read without another wait.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !servers.requestsTo(ReportPath).isEmpty(); }));
    const QList<QImage> uploaded = uploadedImages(servers.requestsTo(UploadPath).first());
    ASSERT_EQ(uploaded.size(), 2);
    // The 800 x 600 photo is scaled down to 640 x 480 before it is sent.
    EXPECT_EQ(uploaded[0].size(), QSize(640, 480));
    // JPEG is lossy, so the colour is tested with a threshold and not against 255.
    EXPECT_GT(qRed(uploaded[0].pixel(10, 10)), 200);
    EXPECT_GT(qBlue(uploaded[1].pixel(10, 10)), 200);
    const QJsonObject report = roadtest::bodyOf(servers.requestsTo(ReportPath).first());
    // "5" is the code for "事故", the status the page was opened with.
    EXPECT_EQ(report.value("status").toString(), "5");
    EXPECT_EQ(report.value("title").toString(), QStringLiteral("栖湖南路"));
    EXPECT_EQ(report.value("detail").toString(), QStringLiteral("事故 向东"));
    EXPECT_EQ(report.value("user_id").toString(), "77");
    const QJsonArray paths = report.value("pic_uri").toArray();
    ASSERT_EQ(paths.size(), 2);
    // The numbered paths show that the report lists the pictures in the order in which they were
    // uploaded.
    EXPECT_TRUE(paths[0].toString().contains("file0")) << paths[0].toString().toStdString();
    EXPECT_TRUE(paths[1].toString().contains("file1"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.top() != page; }));
    // The count is read after the page has closed, when a refresh sent on success would already
    // have arrived. A report with photos is expected not to post one.
    EXPECT_EQ(refreshes, 0);
}

TEST_F(RoadPublishPageTest, FailuresKeepThePageAndOnlyAReportWithoutPhotosRefreshesTheMap)
{
    ZRRoadBroadcastPublishViewController* page = open(QStringLiteral("缓慢"), QStringLiteral("栖湖南路"));
    page->assetsPickerDidSelectAssets(nullptr, {photoOf(Qt::red)});
    servers.platform.route(QByteArray("POST"), UploadPath, [](const standin::HttpRequest&) {
        return standin::HttpResponse::json(R"({"status":"1","desc":"失败"})");
    });
    page->publishButtonAction();
    ASSERT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("上传图片失败")));
    // No report may go out after a failed upload, or it would be published without its pictures.
    EXPECT_TRUE(servers.requestsTo(ReportPath).isEmpty());
    EXPECT_EQ(window.top(), page);

    // Without photos the page goes straight to the report, so the failing upload answer that is
    // still installed no longer plays a part.
    page->deletePhotoAction(0);
    servers.platform.route(QByteArray("POST"), ReportPath, [](const standin::HttpRequest&) {
        return standin::HttpResponse::json(R"({"result_code":1,"result_desc":"失败"})");
    });
    page->publishButtonAction();
    ASSERT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("上传路况失败")));
    // The text stays as it was, so the user can press publish again without retyping, as the next
    // step does.
    EXPECT_EQ(page->publishTextView()->text(), QStringLiteral("缓慢 向东"));
    EXPECT_EQ(window.top(), page);

    servers.platform.route(QByteArray("POST"), ReportPath, [](const standin::HttpRequest&) {
        return standin::HttpResponse::json(R"({"result_code":0,"result_desc":"成功"})");
    });
    int refreshes = 0;
    QObject receiver;
    platform::NotificationCenter::defaultCenter().addObserver(ZRRoadBroadcastPublishViewController::RefreshNotification,
                                                              &receiver,
                                                              [&](const platform::Notification&) { ++refreshes; });
    // The same page publishes a third time, now with a good answer. The observer was added just
    // before, so its count covers this attempt alone.
    page->publishButtonAction();
    ASSERT_TRUE(testsupport::waitUntil([&] { return refreshes == 1; }));
    EXPECT_TRUE(testsupport::waitUntil([&] { return window.top() != page; }));
}

TEST_F(RoadPublishPageTest, AnUploadAnswerWithoutARecordPerPhotoSendsNoReportAndKeepsThePage)
{
    // All four report success in the status, but with two photos chosen they lack something: an
    // empty list, no list, one record too few, and a second record without its filePath. The
    // status alone must not be enough to go on.
    const char* answers[] = {
        R"({"status":0,"relist":[]})",
        R"({"status":0})",
        R"({"status":0,"relist":[{"filePath":"/upload/a.jpg"}]})",
        R"({"status":0,"relist":[{"filePath":"/upload/a.jpg"},{"thumbnailFilePath":"/upload/b.jpg"}]})",
    };
    ZRRoadBroadcastPublishViewController* page = open(QStringLiteral("事故"), QStringLiteral("栖湖南路"));
    page->assetsPickerDidSelectAssets(nullptr, {photoOf(Qt::red), photoOf(Qt::blue)});
    page->publishTextView()->setText(QStringLiteral("事故 向东 两车追尾"));
    for (const char* answer : answers) {
        // The handler keeps its own copy of the body, because the route stays installed after this
        // round's local variable is gone.
        const QByteArray body(answer);
        servers.platform.route(QByteArray("POST"), UploadPath,
                               [body](const standin::HttpRequest&) { return standin::HttpResponse::json(body); });
        // The tip has the same text in every round, so those left from the last one are deleted;
        // otherwise the wait below could be met by an old tip.
        qDeleteAll(window.window.findChildren<GWTipLabel*>());
        const qsizetype uploads = servers.requestsTo(UploadPath).size();
        page->publishButtonAction();
        ASSERT_TRUE(testsupport::waitUntil([&] { return servers.requestsTo(UploadPath).size() == uploads + 1; }));
        EXPECT_TRUE(featuretest::waitForTip(&window.window, QStringLiteral("上传图片失败"))) << answer;
        EXPECT_TRUE(servers.requestsTo(ReportPath).isEmpty()) << answer;
        EXPECT_EQ(window.top(), page);
        EXPECT_EQ(page->publishTextView()->text(), QStringLiteral("事故 向东 两车追尾"));
        // Both photos must stay, for the user's next try and also because the next round of this
        // loop uploads them again.
        EXPECT_EQ(page->fullScreenPhotoArray().size(), 2);
    }
}

TEST_F(RoadPublishPageTest, TilesShowTheirWholeLabelUnderTheIconInsideABorder)
{
    for (int width : {375, 320}) {
        testsupport::ScreenWidth screen(width);
        featuretest::NavigationWindow narrow;
        auto* page = new ZRRoadBroadcastPublishViewController;
        page->setRoadCondition(QStringLiteral("警察执法"));
        narrow.push(page);
        // Integer division gives 51 at a width of 375 and 42 at 320; the narrow screen is where a
        // four-character label is hardest to fit.
        const int side = (width - 68) / 6;
        for (platform::Button* tile : page->statusTiles()) {
            EXPECT_EQ(tile->size(), QSize(side, side));
            const QRectF content(tile->rect());
            const QRectF icon = tile->imageRectForContentRect(content);
            const QRectF label = tile->titleRectForContentRect(content);
            // The label's area must be at least as wide as the text drawn in the tile's font, or
            // the title would be cut or shortened.
            EXPECT_GE(label.width(), QFontMetricsF(tile->font()).horizontalAdvance(tile->title())) << width;
            EXPECT_TRUE(content.contains(label)) << tile->title().toStdString() << " at " << width;
            EXPECT_TRUE(content.contains(icon));
            // QRectF::bottom() is the true lower edge, y + height, unlike QRect's, so equality
            // means that icon and label touch without overlapping.
            EXPECT_LE(icon.bottom(), label.top());
            EXPECT_NEAR(icon.center().x(), content.center().x(), 1);
            EXPECT_NEAR(label.center().x(), content.center().x(), 1);
            // The grey border along the tile's edge.
            const QImage face = tile->grab().toImage();
            // The pixel halfway down the left edge is sampled, away from the corners. A red value
            // below 200 means a line clearly darker than a white face.
            EXPECT_LT(qRed(face.pixel(0, side / 2)), 200) << tile->title().toStdString();
        }
        testsupport::saveWidgetPicture(&narrow.window, QStringLiteral("road-publish-tiles-%1").arg(width));
    }
}

TEST_F(RoadPublishPageTest, TheFirstClickOnPublishWhileTheTextIsEditedPublishes)
{
    ZRRoadBroadcastPublishViewController* page = open(QStringLiteral("顺畅"), QStringLiteral("栖湖南路"));
    // The click goes through the window so that focus moves as it would for a user; the test
    // depends on the text being in editing when publish is pressed.
    testsupport::clickInWindow(page->publishTextView());
    ASSERT_TRUE(page->publishTextView()->hasFocus());
    QTest::keyClicks(page->publishTextView(), QStringLiteral("ok"));
    platform::Button* publish = page->publishButton();
    // This is a precondition: the button must lie in the lowest 216 points, below y = 451 in a
    // window 667 high, or the click would not cover the case meant here.
    ASSERT_GT(publish->mapTo(&window.window, publish->rect().center()).y(), window.window.height() - 216)
        << "the button lies where a phone's keyboard would be";

    // There is one click and no second try, so if it did no more than end the editing, no report
    // would arrive and the wait would fail.
    testsupport::clickInWindow(publish);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !servers.requestsTo(ReportPath).isEmpty(); }));
    // The typed "ok" has to be in the report, which shows that the text being edited was taken
    // over when the button was pressed.
    EXPECT_TRUE(roadtest::bodyOf(servers.requestsTo(ReportPath).first()).value("detail").toString().endsWith("ok"));
}
