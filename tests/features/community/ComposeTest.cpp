// Composing a report: the send rule, the column picker, photo slots, the place button's states and
// the upload, read back by Python's multipart parser.
#include "CommunityTestSupport.h"

#include "base/QNNavigationController.h"
#include "base/QNTextView.h"
#include "features/community/QNCheckColumnView.h"
#include "features/community/QNComposePhotosView.h"
#include "features/community/QNComposeViewController.h"
#include "features/community/QNGetAddressButton.h"
#include "features/community/QNImageView.h"
#include "features/community/QNLocationButton.h"
#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/BarButtonItem.h"
#include "platform/Bundle.h"
#include "platform/ImagePickerController.h"
#include "platform/PositionSource.h"
#include "platform/ReverseGeocoder.h"

#include <QApplication>
#include <QBuffer>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using communitytest::PageTest;

namespace {

// A geocoder that answers when the test says so.
class HeldGeocoder : public platform::ReverseGeocoder {
public:
    // One open lookup: the coordinate asked about and the callback that is held back until
    // answer() runs it.
    struct Ask {
        QGeoCoordinate coordinate;
        Completion completion;
    };
    bool reverseGeocode(const QGeoCoordinate& coordinate, platform::CoordinateConverter::Datum, const QObject*,
                        Completion completion) override
    {
        // The completion is moved into the list and not called, so the caller stays in its
        // searching state until the test answers. The datum is ignored, which leaves the
        // coordinate exactly as it was passed in.
        asks.append({coordinate, std::move(completion)});
        return true;
    }
    // Answers the oldest open lookup. Only when both texts are empty does it report
    // ResultNotFound; a number alone counts as found, so answer(QString(), "望山") reports NoError
    // with an empty street.
    void answer(const QString& street, const QString& number = QString())
    {
        // A failed ASSERT leaves just this helper, not the calling test, which then goes on to its
        // own checks without an answer having been delivered.
        ASSERT_FALSE(asks.isEmpty());
        // The entry leaves the list before its completion runs. A lookup started from inside the
        // completion is then appended as a new entry, and an empty list afterwards means that
        // nothing is open.
        const Ask ask = asks.takeFirst();
        platform::ReverseGeocodeResult result;
        result.addressDetail.streetName = street;
        result.addressDetail.streetNumber = number;
        ask.completion(result,
                       street.isEmpty() && number.isEmpty() ? platform::MapSearchErrorCode::ResultNotFound
                                                            : platform::MapSearchErrorCode::NoError);
    }
    // The unanswered lookups in order of arrival. Tests wait for it to fill before they answer,
    // and read its emptiness as proof that no new search began.
    QList<Ask> asks;
};

// Records what a place button tells its delegate, so a test can check the calls without a compose
// page.
struct PlaceObserver : QNGetAddressButtonDelegate {
    QStringList found;
    int cleared = 0;
    void getDetailLocationWithName(const QString& name, const QString& longitude, const QString& latitude) override
    {
        // Longitude comes before latitude, as in the delegate's parameters, so an entry reads like
        // "栖湾路|130.…|…".
        found << name + QLatin1Char('|') + longitude + QLatin1Char('|') + latitude;
    }
    void locationButtonDidClearLocation(QNGetAddressButton*) override { ++cleared; }
};

// Makes a one-colour picture without an alpha channel.
QImage picture(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A QImage made from a size and a format has uninitialised pixels, so without the fill the
    // contents would vary from run to run.
    image.fill(color);
    return image;
}

} // namespace

// Every test starts with the sample user logged in and the compose page presented inside a
// navigation controller, with no column, text, photo or place entered.
class ComposeTest : public PageTest {
protected:
    void SetUp() override
    {
        // The base makes the manual clock current first, so that the page is built and presented
        // under it and its timing follows advance().
        PageTest::SetUp();
        // The Station constructor ends by logging out, so the login has to come after it. The
        // user_id, user_name and mobile that the upload test reads back are set here.
        communitytest::Station::logIn();
        compose = new QNComposeViewController;
        window.top()->presentViewController(new QNNavigationController(compose), false);
        testsupport::processEvents();
    }
    void TearDown() override
    {
        // The geocoder and the position log are set through static calls and would outlast the
        // fixture, so both are reset here, or the next test would start with this one's.
        platform::ReverseGeocoder::setShared(nullptr);
        platform::PositionSource::setNmeaLogPath({});
        // Some tests close the page themselves, hence the check. The page is dismissed before the
        // base teardown, which takes the manual clock away.
        if (window.top()->presentedViewController())
            window.top()->dismissViewController(false);
        PageTest::TearDown();
    }
    bool sendEnabled() const { return compose->sendItem()->isEnabled(); }
    // A tap on a bar item's own button.
    static void tap(platform::BarButtonItem* item) { qobject_cast<platform::Button*>(item->customView())->click(); }
    // Chooses the column at row through the picker.
    void chooseColumn(int row)
    {
        // The signal is emitted directly, so the page's handler runs without a mouse event and
        // whether or not the button is enabled.
        emit compose->columnButton()->pressed();
        // The page requests the column list from the station on each tap, so the picker does not
        // exist at once and has to be waited for.
        ASSERT_TRUE(testsupport::waitUntil([&] { return compose->checkView() != nullptr; }));
        compose->checkView()->rows().at(row)->click();
        emit compose->checkView()->confirmButton()->pressed();
        // The picker's closing runs on the manual clock, so time has to be moved on before the
        // picker and its cover are gone and the page takes input again.
        advance(1100);
        testsupport::processEvents();
    }
    // Saves the picture as a file that the album picker can be given and returns its path. The
    // counter is raised before use, so the names run picked-1.png, picked-2.png and do not
    // overwrite each other.
    QString writePicture(const QImage& image)
    {
        const QString path = dir.filePath(QStringLiteral("picked-%1.png").arg(++pictures));
        image.save(path);
        return path;
    }

    // Not deleted by the fixture. Once the page has closed and events have run, the tests read
    // nothing more through this pointer.
    QNComposeViewController* compose = nullptr;
    // Removed with its contents when the fixture is destroyed, so written pictures and request
    // bodies need no clean-up of their own.
    QTemporaryDir dir;
    int pictures = 0;
};

TEST_F(ComposeTest, TheSendItemTakesFiveToAThousandUtf16Units)
{
    EXPECT_EQ(compose->title(), QStringLiteral("我要爆料"));
    EXPECT_FALSE(sendEnabled());
    struct Case {
        QString text;
        bool enabled;
    };
    // The cases sit on both sides of each limit: 4 and 5 units, 1000 and 1001. An emoji outside
    // the basic plane takes two UTF-16 units, so 500 faces make exactly 1000 and pass, and one
    // more character makes 1001 and fails.
    const Case cases[] = {
        {QStringLiteral("好").repeated(4), false},
        {QStringLiteral("好").repeated(5), true},
        {QStringLiteral("好").repeated(1000), true},
        {QStringLiteral("好").repeated(1001), false},
        {QStringLiteral("好好😀"), false}, // the face counts two
        {QStringLiteral("好好好😀"), true},
        {QStringLiteral("😀").repeated(500), true},
        {QStringLiteral("😀").repeated(500) + QStringLiteral("好"), false},
    };
    for (const Case& c : cases) {
        compose->textView()->setText(c.text);
        // QString::size() counts the same UTF-16 units as the rule, so a failure prints the length
        // that was judged.
        EXPECT_EQ(sendEnabled(), c.enabled) << c.text.size();
    }
}

TEST_F(ComposeTest, TheTextViewTakesRealTypingAfterClicksAnywhereInItOrATab)
{
    QNTextView* text = compose->textView();
    QWidget* area = text->viewport();
    window.window.activateWindow();
    // Qt gives keyboard focus to widgets of the active window. Setting it directly lets hasFocus()
    // hold even where no window manager activates the window.
    QApplication::setActiveWindow(&window.window);
    // Keys go to whatever widget has the focus, not straight to the text view, so the text arrives
    // only if the click or Tab really moved the focus there. With no focus widget nothing is typed
    // and the comparison after it fails.
    const auto type = [&](const QString& typed) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return;
        QTest::keyClicks(focus, typed);
        testsupport::processEvents();
    };
    // Left top, the middle and the right bottom (the place button covers the left bottom).
    const QPoint places[] = {{12, 12}, area->rect().center(), {area->width() - 12, area->height() - 12}};
    // The second round repeats the clicks after the column picker has been open and closed, to
    // show that its cover leaves nothing behind that takes clicks or focus.
    for (const bool withColumn : {false, true}) {
        if (withColumn)
            chooseColumn(0);
        for (const QPoint& at : places) {
            SCOPED_TRACE(QStringLiteral("%1 at %2,%3").arg(withColumn).arg(at.x()).arg(at.y()).toStdString());
            // Emptied for each place, so that the text afterwards is exactly what was typed in
            // this round.
            text->setText(QString());
            // The first click has to bring the focus and the second, on a view that already has
            // it, must not take it away.
            for (int click = 0; click < 2; ++click) {
                QTest::mouseClick(area, Qt::LeftButton, {}, at);
                advance(500);
            }
            EXPECT_TRUE(text->hasFocus());
            type(QStringLiteral("flood"));
            EXPECT_EQ(text->text(), QStringLiteral("flood"));
        }
    }
    // A tap beside the text view still takes the keyboard away.
    QTest::mouseClick(compose->hintLabel(), Qt::LeftButton);
    advance(500);
    EXPECT_FALSE(text->hasFocus());

    // Tab goes round the page's inputs to the text view, which then takes typing.
    text->setText(QString());
    // Ten tabs are the upper bound, so a focus chain that does not reach the text view ends in the
    // assertion below instead of looping for ever. While no widget has the focus, the key goes to
    // the window itself.
    for (int tab = 0; tab < 10 && !text->hasFocus(); ++tab) {
        if (QWidget* focus = QApplication::focusWidget())
            QTest::keyClick(focus, Qt::Key_Tab);
        else
            QTest::keyClick(&window.window, Qt::Key_Tab);
    }
    ASSERT_TRUE(text->hasFocus());
    type(QStringLiteral("abc"));
    EXPECT_EQ(text->text(), QStringLiteral("abc"));
}

TEST_F(ComposeTest, SendingWithoutAColumnSaysSoAndNothingGoesOut)
{
    compose->textView()->setText(QStringLiteral("公交站台的顶棚漏水"));
    // The text has 9 units, within the limits, so the send item is enabled and the missing column
    // is what stops the report.
    tap(compose->sendItem());
    EXPECT_TRUE(waitForHud(QStringLiteral("亲，请选择栏目")));
    EXPECT_FALSE(sendEnabled()) << "until the text changes or the picker closes";
    // Checked after the HUD has appeared, by which time the tap has been handled.
    EXPECT_TRUE(station.server.requestsTo("/api/community/send_content.json").isEmpty());
    // The text must really differ from the one before, since it is the change that makes the page
    // apply the length rule again.
    compose->textView()->setText(QStringLiteral("公交站台的顶棚漏水了"));
    EXPECT_TRUE(sendEnabled());
}

TEST_F(ComposeTest, ThePickerOffersTheColumnsAndNeedsARowTapped)
{
    compose->textView()->setText(QStringLiteral("公交站台的顶棚漏水"));
    emit compose->columnButton()->pressed();
    ASSERT_TRUE(testsupport::waitUntil([&] { return compose->checkView() != nullptr; }));
    QNCheckColumnView* picker = compose->checkView();
    // While the picker is open the page can be neither left nor sent, although the text alone
    // would allow sending.
    EXPECT_FALSE(compose->backItem()->isEnabled());
    EXPECT_FALSE(sendEnabled());
    const QList<QNButton*> rows = picker->rows();
    ASSERT_EQ(rows.size(), 6);
    // Rows are 25 high and stacked without gaps from the top, so row 1 starts at y = 25 and spans
    // the picker's width of 275.
    EXPECT_EQ(rows[1]->geometry(), QRect(0, 25, 275, 25));
    EXPECT_EQ(rows[3]->title(), QStringLiteral("交通出行与城市管理"));
    picker->resize(275, 250); // a layout pass builds nothing again
    EXPECT_EQ(picker->rows(), rows);

    emit picker->confirmButton()->pressed();
    EXPECT_TRUE(waitForHud(QStringLiteral("请选择栏目")));
    EXPECT_EQ(compose->checkView(), picker) << "the picker stays";
    rows[2]->click();
    emit picker->confirmButton()->pressed();
    advance(1100);
    testsupport::processEvents();
    EXPECT_FALSE(compose->checkView());
    EXPECT_FALSE(compose->cover());
    // The column button keeps the chosen column's id in its accessible name and the column's name
    // in its title. Row 2, counted from 0, is id 3.
    EXPECT_EQ(compose->columnButton()->accessibleName(), "3");
    EXPECT_EQ(compose->columnButton()->title(), QStringLiteral("求助"));
    EXPECT_TRUE(compose->backItem()->isEnabled());
    EXPECT_TRUE(sendEnabled());

    // Again: the chosen row shows selected but does not count as tapped; cancel keeps the column.
    emit compose->columnButton()->pressed();
    ASSERT_TRUE(testsupport::waitUntil([&] { return compose->checkView() != nullptr; }));
    // Every opening builds a new picker, so the pointer is fetched again and the one to the closed
    // picker is not used any more.
    picker = compose->checkView();
    EXPECT_EQ(picker->defaultSelectedBtn(), picker->rows()[2]);
    EXPECT_TRUE(picker->rows()[2]->isSelected());
    // The pre-selected row and the tapped row are kept apart: defaultSelectedBtn() is set on
    // opening, selectedBtn() stays null until a row is tapped.
    EXPECT_FALSE(picker->selectedBtn());
    emit picker->cancelButton()->pressed();
    advance(1100);
    EXPECT_EQ(compose->columnButton()->accessibleName(), "3");
    EXPECT_EQ(station.requestsTo("community/column_list").size(), 2) << "asked anew on every tap";

    // The pre-selected row tapped and confirmed reports that row.
    chooseColumn(2);
    EXPECT_EQ(compose->columnButton()->accessibleName(), "3");
}

TEST_F(ComposeTest, WithoutANetworkTheButtonsOnlyAlert)
{
    // The forced status lives in the user defaults. Each test's Station constructor sets it back
    // to "wifi", and its destructor removes it.
    communitytest::Station::setNetwork(QStringLiteral("none"));
    emit compose->columnButton()->pressed();
    compose->localBtn()->didClickLocationBtn();
    // Gives a request time to reach the station if one had been sent, so that the empty list means
    // something.
    testsupport::runEventLoop(50);
    EXPECT_TRUE(station.requestsTo("community/column_list").isEmpty());
    EXPECT_EQ(compose->localBtn()->title(), QStringLiteral("添加位置"));
    // The network alerts are separate top-level widgets, found by their title. They are closed
    // here so that they do not stay open into later tests.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowTitle() == QStringLiteral("网络提示"))
            top->close();
}

TEST_F(ComposeTest, ThreeSlotsAtMostAndTheRestCloseUpAfterADeletion)
{
    QNComposePhotosView* photos = compose->photosView();
    platform::Button* add = photos->addBtn();
    EXPECT_EQ(add->x(), 0);
    for (int i = 0; i < 3; ++i)
        photos->addImage(picture(40, 40, QColor::fromHsv(i * 100, 200, 200)));
    // One slot's width is the unit of the layout: the add button stands right after the photos, at
    // photo count times this width, and is hidden when three are in.
    const int slot = int(photos->imageSize().width());
    EXPECT_EQ(photos->i(), 3);
    EXPECT_TRUE(add->isHidden());
    photos->addImage(picture(40, 40, Qt::black));
    EXPECT_EQ(photos->images().size(), 3) << "no fourth photo";

    // A copy of the list from before the deletion. Its index 2 still means the third photo's view
    // after the page's own list has closed up, which is how the move from the third place to the
    // second can be checked.
    const QList<QNImageView*> slotList = photos->slotViews();
    const QImage last = photos->images().last();
    slotList[1]->delBtn()->click();
    EXPECT_EQ(photos->i(), 2);
    EXPECT_FALSE(add->isHidden());
    EXPECT_EQ(add->x(), 2 * slot);
    EXPECT_EQ(slotList[2]->x(), slot) << "the last moves into the middle";
    EXPECT_EQ(photos->images().last(), last);
    // The list is fetched anew for each deletion, because the first view is a different one every
    // time.
    photos->slotViews()[0]->delBtn()->click();
    EXPECT_EQ(add->x(), slot);
    photos->slotViews()[0]->delBtn()->click();
    EXPECT_EQ(add->x(), 0);
    EXPECT_TRUE(photos->images().isEmpty());

    // The same picture twice stays two photos until each is deleted.
    photos->addImage(last);
    photos->addImage(last);
    photos->slotViews()[0]->delBtn()->click();
    EXPECT_EQ(photos->images().size(), 1);
}

TEST_F(ComposeTest, PhotosComeFromTheAlbumCroppedSquareAndTheCameraIsMissing)
{
    compose->photosView()->addBtn()->click();
    auto* sheet = window.window.findChild<platform::ActionSheet*>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), QStringLiteral("选择照片方式"));
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), QStringLiteral("拍照"));
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), QStringLiteral("相册"));
    EXPECT_EQ(sheet->cancelButtonIndex(), 2);
    sheet->buttonAtIndex(0)->click();
    // The HUD is expected only where there is no camera; on a machine that has one this check is
    // skipped.
    if (!platform::ImagePickerController::isSourceTypeAvailable(platform::ImagePickerController::SourceType::Camera)) {
        EXPECT_TRUE(waitForHud(QStringLiteral("不支持照相")));
    }
    // Lets the first sheet finish, since findChild() below returns the first match and has to find
    // the new one.
    testsupport::processEvents();

    compose->addImageForCheck();
    window.window.findChild<platform::ActionSheet*>()->buttonAtIndex(1)->click();
    auto* picker = qobject_cast<platform::ImagePickerController*>(compose->presentedViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->sourceType(), platform::ImagePickerController::SourceType::SavedPhotosAlbum);
    EXPECT_TRUE(picker->allowsEditing());
    ASSERT_TRUE(picker->fileDialog());
    // Emitting the dialog's signal stands in for the user choosing a file; no file is picked by
    // hand.
    emit picker->fileDialog()->fileSelected(writePicture(picture(300, 200, Qt::red)));
    testsupport::processEvents();
    EXPECT_FALSE(compose->presentedViewController());
    ASSERT_EQ(compose->photosView()->images().size(), 1);
    // With editing allowed, the 300 by 200 picture is cut to a square on its shorter side, which
    // gives 200 by 200.
    EXPECT_EQ(compose->photosView()->images().first().size(), QSize(200, 200));
}

TEST_F(ComposeTest, ThePlaceButtonFindsShowsForgetsAndShowsTheSamePlaceAgain)
{
    auto geocoder = std::make_shared<HeldGeocoder>();
    // The held geocoder must be in place before the button is pressed, so that the search asks it
    // and waits for the test.
    platform::ReverseGeocoder::setShared(geocoder);
    platform::PositionSource::setNmeaLogPath(
        platform::Bundle::mainBundle().pathForResource(QStringLiteral("location/standin-drive.nmea")));
    QNGetAddressButton* place = compose->localBtn();
    EXPECT_EQ(place->title(), QStringLiteral("添加位置"));
    EXPECT_TRUE(place->isCurLocation());

    emit place->pressed();
    EXPECT_EQ(place->title(), QStringLiteral("正在获取..."));
    EXPECT_FALSE(place->isCurLocation());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !geocoder->asks.isEmpty(); }, 10000));
    // Fixes that come while the lookup runs start no lookup of their own.
    testsupport::runEventLoop(1500);
    EXPECT_EQ(geocoder->asks.size(), 1);
    // Read before answering, because answer() removes the entry. The page's longitude and latitude
    // are compared with this coordinate below.
    const QGeoCoordinate at = geocoder->asks.first().coordinate;
    geocoder->answer(QStringLiteral("莲栖西路"), QStringLiteral("88号"));
    // The answer held a street and a number, and the title shows the street alone.
    EXPECT_EQ(place->title(), QStringLiteral("莲栖西路"));
    EXPECT_FALSE(place->placeFinder()->isSearching());
    EXPECT_EQ(compose->locationName(), QStringLiteral("莲栖西路"));
    // "%f" writes six decimals, and the page keeps the coordinates as text in that form, so the
    // comparison is of strings and needs no tolerance.
    EXPECT_EQ(compose->longitude(), QString::asprintf("%f", at.longitude()));
    EXPECT_EQ(compose->latitude(), QString::asprintf("%f", at.latitude()));
    // The report's gps value puts longitude first, then latitude, joined by a comma without a
    // space.
    EXPECT_TRUE(compose->reportJson().contains(
        QStringLiteral("\"gps\":\"%1,%2\"").arg(compose->longitude(), compose->latitude()).toUtf8()));

    // Taken off: "添加位置" and the page forgets the place; the next touch shows it again at once.
    emit place->pressed();
    EXPECT_EQ(place->title(), QStringLiteral("添加位置"));
    EXPECT_TRUE(compose->locationName().isEmpty());
    // Without a place the gps field is still sent, with the literal text "(null)" for each half.
    EXPECT_TRUE(compose->reportJson().contains("\"gps\":\"(null),(null)\""));
    emit place->pressed();
    EXPECT_EQ(place->title(), QStringLiteral("莲栖西路"));
    EXPECT_TRUE(geocoder->asks.isEmpty()) << "no new search";
    EXPECT_EQ(compose->locationName(), QStringLiteral("莲栖西路"));
    advance(1000);
}

TEST_F(ComposeTest, APlaceNotFoundResetsTheButtonAndLocationServicesOffAlert)
{
    auto geocoder = std::make_shared<HeldGeocoder>();
    platform::ReverseGeocoder::setShared(geocoder);
    QNGetAddressButton* place = compose->localBtn();
    // No file of this name is ever written to the temporary directory, so there is no source of
    // positions, and the alert is there as soon as the press has been handled.
    platform::PositionSource::setNmeaLogPath(dir.filePath("none.nmea"));
    emit place->pressed();
    auto* alert = window.window.findChild<platform::AlertView*>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), QStringLiteral("无法定位"));
    alert->dismissWithClickedButtonIndex(0);
    EXPECT_EQ(place->title(), QStringLiteral("添加位置"));

    platform::PositionSource::setNmeaLogPath(
        platform::Bundle::mainBundle().pathForResource(QStringLiteral("location/standin-drive.nmea")));
    emit place->pressed();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !geocoder->asks.isEmpty(); }, 10000));
    // With both texts empty the geocoder reports ResultNotFound, and the button falls back to its
    // first state so that it can be pressed again.
    geocoder->answer(QString());
    EXPECT_EQ(place->title(), QStringLiteral("添加位置"));
    EXPECT_TRUE(place->isCurLocation());
    EXPECT_TRUE(compose->locationName().isEmpty());
    EXPECT_TRUE(waitForHud(QStringLiteral("网络不给力")));

    // A place without a street is named by its place name.
    emit place->pressed();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !geocoder->asks.isEmpty(); }, 10000));
    // The name is passed as the street number with the street left empty, which answer() reports
    // as found; the button then takes its title from that field.
    geocoder->answer(QString(), QStringLiteral("望山"));
    EXPECT_EQ(place->title(), QStringLiteral("望山"));
}

TEST_F(ComposeTest, TheEarlierPlaceButtonTogglesItsNameAndSaysWhenNoneIsFound)
{
    auto geocoder = std::make_shared<HeldGeocoder>();
    platform::ReverseGeocoder::setShared(geocoder);
    platform::PositionSource::setNmeaLogPath(
        platform::Bundle::mainBundle().pathForResource(QStringLiteral("location/standin-drive.nmea")));
    // Declared before the button, so it is destroyed after it and the button's delegate pointer
    // stays valid for the button's whole life.
    PlaceObserver observer;
    QNLocationButton button;
    button.setDelegate(&observer);
    button.titleForLocationName();
    EXPECT_EQ(button.title(), QStringLiteral("正在获取..."));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !geocoder->asks.isEmpty(); }, 10000));
    geocoder->answer(QString());
    auto* alert = qobject_cast<platform::AlertView*>(window.window.findChild<platform::AlertView*>());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), QStringLiteral("没有获取到地名"));
    alert->dismissWithClickedButtonIndex(0);
    testsupport::processEvents();

    button.titleForLocationName();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !geocoder->asks.isEmpty(); }, 10000));
    geocoder->answer(QStringLiteral("栖湾路"));
    EXPECT_EQ(button.title(), QStringLiteral("栖湾路"));
    EXPECT_TRUE(button.isSelected());
    ASSERT_EQ(observer.found.size(), 1);
    // Only the start is compared: the name and the first digits of the longitude, since the rest
    // depends on which fix of the log was looked up.
    EXPECT_TRUE(observer.found.first().startsWith(QStringLiteral("栖湾路|130.")));
    // Handing the button its own location name takes the place off. The name is remembered, so the
    // next titleForLocationName() shows it again without asking the geocoder.
    button.setTitleForLocationButton(button.locationName());
    EXPECT_EQ(button.title(), QStringLiteral("添加位置"));
    EXPECT_TRUE(button.isLocation());
    button.titleForLocationName();
    EXPECT_EQ(button.title(), QStringLiteral("栖湾路"));
    EXPECT_TRUE(geocoder->asks.isEmpty());
}

TEST_F(ComposeTest, TheUploadIsReadBackByPythonsMultipartParser)
{
    chooseColumn(1);
    compose->textView()->setText(QStringLiteral("雨后彩虹挂在栖湾大桥上，\"难得\"一见"));
    compose->photosView()->addImage(picture(120, 120, Qt::red));
    compose->photosView()->addImage(picture(120, 120, Qt::blue));
    ASSERT_TRUE(sendEnabled());
    const QByteArray sentJson = compose->reportJson(); // the page may close before the body is parsed
    tap(compose->sendItem());
    EXPECT_TRUE(huds().contains(QStringLiteral("发送中...")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !station.community->uploads().isEmpty(); }));
    const QList<standin::HttpRequest> requests = station.server.requestsTo("/api/community/send_content.json");
    ASSERT_EQ(requests.size(), 1);
    const standin::HttpRequest request = requests.first();
    EXPECT_TRUE(request.header("Sign").isEmpty()) << "the upload carries no signed headers";
    EXPECT_TRUE(request.header("TimeStamp").isEmpty());

    // The email parser needs a header block before the body. The request's own Content-Type
    // carries the boundary by which the parts are split, and the empty line ends the headers;
    // without them the body would read as plain text.
    QFile body(dir.filePath("body"));
    ASSERT_TRUE(body.open(QIODevice::WriteOnly));
    body.write("Content-Type: " + request.header("Content-Type") + "\r\nMIME-Version: 1.0\r\n\r\n" + request.body);
    body.close();
    const QString script = QStringLiteral(R"(
import email, json, sys
from email import policy
message = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=policy.HTTP)
parts = []
for part in message.iter_parts():
    payload = part.get_payload(decode=True)
    parts.append({'name': part.get_param('name', header='content-disposition'),
                  'filename': part.get_filename(), 'type': part.get_content_type(),
                  'size': len(payload), 'jpeg': payload[:3] == b'\xff\xd8\xff',
                  'text': payload.decode('utf-8') if part.get_filename() is None else None})
print(json.dumps({'multipart': message.is_multipart(), 'parts': parts}))
)");
    QProcess python;
    // With "-c" the script is the program, and the argument after it becomes sys.argv[1], the path
    // of the saved body.
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, body.fileName()});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QJsonObject parsed = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    EXPECT_TRUE(parsed.value("multipart").toBool());
    const QJsonArray parts = parsed.value("parts").toArray();
    // One part for the JSON report and one for each of the two photos.
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0].toObject().value("name").toString(), "json");
    const QString jsonText = parts[0].toObject().value("text").toString();
    EXPECT_EQ(jsonText.toUtf8(), sentJson);
    // The report's text uses the full-width comma, which this check does not match, so a hit would
    // come from spacing between the JSON fields.
    EXPECT_FALSE(jsonText.contains(QStringLiteral(", "))) << "compact";
    const QJsonObject report = QJsonDocument::fromJson(jsonText.toUtf8()).object();
    EXPECT_EQ(report.value("user_id").toString(), "7001");
    EXPECT_EQ(report.value("user_name").toString(), QStringLiteral("晨跑的人"));
    // Row 1 was chosen, which is column id 2. The id travels as a string, like user_id.
    EXPECT_EQ(report.value("column_id").toString(), "2");
    EXPECT_EQ(report.value("mobile").toString(), "13900000001");
    EXPECT_EQ(report.value("gps").toString(), "(null),(null)");
    EXPECT_EQ(report.value("content").toString(), QStringLiteral("雨后彩虹挂在栖湾大桥上，\"难得\"一见"));
    for (int i = 1; i <= 2; ++i) {
        const QJsonObject file = parts[i].toObject();
        EXPECT_EQ(file.value("name").toString(), "filedata");
        // Anchored at both ends: exactly ten digits and ".jpg", with no path in front.
        EXPECT_TRUE(QRegularExpression("^\\d{10}\\.jpg$").match(file.value("filename").toString()).hasMatch());
        EXPECT_EQ(file.value("type").toString(), "image/jpeg");
        EXPECT_TRUE(file.value("jpeg").toBool());
    }
    // Quality 3 of 100: far smaller than the same picture at 90.
    QByteArray fine;
    QBuffer buffer(&fine);
    buffer.open(QIODevice::WriteOnly);
    // parts[1] is the red photo, which was added first, so the same red picture is encoded here
    // for the comparison.
    picture(120, 120, Qt::red).save(&buffer, "JPG", 90);
    EXPECT_LE(parts[1].toObject().value("size").toInt(), fine.size());

    // Accepted: its "desp" as a success, the page closes, and the report is the user's newest, "审核中".
    EXPECT_TRUE(waitForHud(QStringLiteral("爆料成功，请等待审核")));
    EXPECT_FALSE(window.top()->presentedViewController());
    const QJsonObject mine = station.community->report(QStringLiteral("u1"));
    EXPECT_EQ(mine.value("audit_status").toString(), QStringLiteral("审核中"));
    EXPECT_EQ(mine.value("previews").toArray().size(), 2);
}

TEST_F(ComposeTest, ARefusedOrFailedUploadKeepsEverythingTheUserEntered)
{
    chooseColumn(0);
    compose->textView()->setText(QStringLiteral("公交站台的顶棚漏水"));
    compose->photosView()->addImage(picture(60, 60, Qt::green));
    struct Case {
        standin::HttpResponse answer;
        QString hud;
    };
    const Case cases[] = {
        {standin::HttpResponse::json(R"({"ret":2,"desp":"内容含有敏感词"})"), QStringLiteral("内容含有敏感词")},
        {standin::HttpResponse::text("gone", 500), QString()},
    };
    for (const Case& c : cases) {
        station.server.route(QByteArray("POST"), QStringLiteral("/api/community/send_content.json"),
                             [c](const standin::HttpRequest&) { return c.answer; });
        // The server's log grows over the rounds, so each round counts from where it began: 0 to 1
        // in the first, 1 to 2 in the second. This also shows that a failed upload is not
        // repeated.
        const int before = station.server.requestsTo("/api/community/send_content.json").size();
        tap(compose->sendItem());
        EXPECT_FALSE(sendEnabled());
        // The send item comes back when the upload has ended, which serves as the signal that the
        // failure has been handled.
        ASSERT_TRUE(testsupport::waitUntil([&] { return sendEnabled(); }));
        EXPECT_EQ(station.server.requestsTo("/api/community/send_content.json").size(), before + 1);
        // An empty text in the table means that this case makes no claim about the HUD.
        if (!c.hud.isEmpty()) {
            EXPECT_TRUE(waitForHud(c.hud));
        }
        EXPECT_TRUE(window.top()->presentedViewController()) << "the page stays";
        EXPECT_EQ(compose->textView()->text(), QStringLiteral("公交站台的顶棚漏水"));
        EXPECT_EQ(compose->columnButton()->accessibleName(), "1");
        EXPECT_EQ(compose->photosView()->images().size(), 1);
        // Moves the clock on between the rounds, so that the second starts apart from the first
        // one's HUD.
        advance(1500);
    }
}

TEST_F(ComposeTest, AnUploadTheServerNeverAnswersFailsAfterTheStationTimeOut)
{
    chooseColumn(0);
    compose->textView()->setText(QStringLiteral("公交站台的顶棚漏水"));
    compose->photosView()->addImage(picture(60, 60, Qt::green));
    // The server takes the upload and stalls.
    station.server.route(QByteArray("POST"), QStringLiteral("/api/community/send_content.json"),
                         [](const standin::HttpRequest&) {
                             standin::HttpResponse stalled = standin::HttpResponse::json("{}");
                             // An hour in milliseconds, far longer than the test waits, so the
                             // upload can end only through the client's own time-out.
                             stalled.delayMs = 3600 * 1000;
                             return stalled;
                         });
    QNHttpTool::setTimeoutInterval(200);
    tap(compose->sendItem());
    EXPECT_TRUE(huds().contains(QStringLiteral("发送中...")));
    EXPECT_FALSE(sendEnabled());
    // The result is kept instead of asserted at once: a failing ASSERT returns from the test, and
    // the short time-out, being static, would then stay set for the tests that follow.
    const bool ended = testsupport::waitUntil([&] { return sendEnabled(); });
    QNHttpTool::setTimeoutInterval(0);
    ASSERT_TRUE(ended) << "the upload ends as a failure";
    EXPECT_FALSE(huds().contains(QStringLiteral("发送中...")));
    EXPECT_TRUE(window.top()->presentedViewController()) << "the page stays";
    EXPECT_EQ(compose->textView()->text(), QStringLiteral("公交站台的顶棚漏水"));
    EXPECT_EQ(compose->columnButton()->accessibleName(), "1");
    EXPECT_EQ(compose->photosView()->images().size(), 1);
}

TEST_F(ComposeTest, BackClosesWithoutAsking)
{
    compose->textView()->setText(QStringLiteral("公交站台的顶棚漏水"));
    compose->photosView()->addImage(picture(60, 60, Qt::green));
    tap(compose->backItem());
    // The photos are emptied while the tap is handled. This has to be read before events run,
    // because the page may be gone after them.
    EXPECT_EQ(compose->photosView()->i(), 0);
    testsupport::processEvents();
    EXPECT_FALSE(window.top()->presentedViewController());
}
