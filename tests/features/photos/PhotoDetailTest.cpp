// The photo detail: praise and collect on the shared photo, seen in a row of the same photo; the
// full-screen viewer's sheet saving only a photo that has loaded; the download page.
#include "features/photos/ZRRarUzudOvoNewTableViewCell.h"
#include "features/photos/ZRRarUzudOvoPhotoDetailViewController.h"
#include "features/photos/ZRRarUzudOvoPhotoDownloadViewController.h"
#include "platform/ActionSheet.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/LongPressGestureRecognizer.h"
#include "platform/NavigationController.h"
#include "platform/PhotoLibrary.h"
#include "platform/Screen.h"
#include "tests/features/FeatureStandIn.h"
#include "tools/standin/PhotoApiStandIn.h"

#include <gtest/gtest.h>

#include <QTest>

#include <QDir>

namespace {

class PhotoDetailTest : public ::testing::Test {
protected:
    PhotoDetailTest()
        : photos(standin::PhotoApiStandIn::install(servers.platform))
    {
    }

    ZRRarUzudOvoSharedPhotoInfo::Pointer photo(const QString& guid, const QString& link)
    {
        ZRRarUzudOvoPhotoInfo info;
        info.guid = guid;
        info.desc = QStringLiteral("清晨的栖湖");
        info.link = link;
        info.voteCount = photos->photo(guid).value("voteCount").toInt();
        return ZRRarUzudOvoSharedPhotoInfo::photoInfo(info);
    }

    // Long-presses the viewer and picks the sheet's button.
    void pickInSheet(ZRRarUzudOvoPhotoDetailViewController* page, int index)
    {
        // Calls the long press's handler directly. The recognizer is taken off its view meanwhile,
        // so a second press cannot stack another sheet, and it must be back after either button.
        page->longButtonpress1();
        EXPECT_FALSE(page->longPressGesture()->view()); // off while the sheet is up
        const auto sheets = testsupport::shownWidgets<platform::ActionSheet>();
        ASSERT_EQ(sheets.size(), 1);
        EXPECT_EQ(sheets.first()->buttonTitleAtIndex(0), QStringLiteral("下载"));
        EXPECT_EQ(sheets.first()->buttonTitleAtIndex(1), QStringLiteral("分享"));
        sheets.first()->dismissWithClickedButtonIndex(index);
        EXPECT_TRUE(page->longPressGesture()->view());
    }

    featuretest::StandInServers servers;
    standin::PhotoApiStandIn* photos;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(PhotoDetailTest, APraiseOnTheDetailShowsInTheRowOfThePhotoAndReachesTheServer)
{
    const auto shared = photo(QStringLiteral("880007"), QString());
    const int votes = shared->voteCount();
    // The row stands alone, in no table, so the shared photo is its only link to the page.
    ZRRarUzudOvoNewTableViewCell row;
    row.configureForPhotoInfo(shared);
    auto* page = ZRRarUzudOvoPhotoDetailViewController::initPhotoDetailWithPhotoInfo(shared);
    window.push(page);
    EXPECT_EQ(page->praiseButton()->title(), QString::number(votes));

    page->praiseButton()->click();
    page->collectButton()->click();
    EXPECT_TRUE(row.praiseButton()->isSelected());
    EXPECT_EQ(row.praiseButton()->title(), QString::number(votes + 1));
    EXPECT_TRUE(row.collectButton()->isSelected());
    // Waiting here also makes the last check meaningful: if the praise had not reached the server
    // yet, the count there would still be the old one and the withdrawal would seem done.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return photos->photo(QStringLiteral("880007")).value("voteCount").toInt() == votes + 1; }));
    testsupport::saveWidgetPicture(window.window.rootViewController()->view(), QStringLiteral("photo-detail"));

    // Twice: as before, a praise and then its withdrawal sent.
    page->praiseButton()->click();
    EXPECT_FALSE(page->praiseButton()->isSelected());
    EXPECT_EQ(row.praiseButton()->title(), QString::number(votes));
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return photos->photo(QStringLiteral("880007")).value("voteCount").toInt() == votes; }));
}

TEST_F(PhotoDetailTest, DownloadSavesOnlyAPhotoThatHasLoaded)
{
    // A photo that never arrives: its placeholder is not saved.
    auto* waiting = ZRRarUzudOvoPhotoDetailViewController::initPhotoDetailWithPhotoInfo(
        photo(QStringLiteral("880008"),
              QStringLiteral("http://127.0.0.1:%1/no-such-photo.jpg").arg(servers.platform.port())));
    window.push(waiting);
    waiting->photoImageViewSinglTapAction();
    EXPECT_TRUE(waiting->imageDownloadView()->isVisible());
    pickInSheet(waiting, 0);
    EXPECT_TRUE(featuretest::waitForTip(&window.window, ZRRarUzudOvoPhotoDetailViewController::NotLoadedTip));
    const QDir album(platform::PhotoLibrary::albumPath());
    // Counted after the refused save, so the loaded photo alone must account for the one new file.
    const int before = int(album.entryList(QDir::Files).size());

    auto* loaded = ZRRarUzudOvoPhotoDetailViewController::initPhotoDetailWithPhotoInfo(
        photo(QStringLiteral("880009"),
              QStringLiteral("http://127.0.0.1:%1/standin/images/photo880009.jpg").arg(servers.platform.port())));
    window.push(loaded);
    loaded->photoImageViewSinglTapAction();
    // Picking from the sheet earlier would only bring the tip for a photo not yet loaded.
    ASSERT_TRUE(testsupport::waitUntil([&] { return loaded->isPhotoLoaded(); }));
    pickInSheet(loaded, 0);
    EXPECT_TRUE(featuretest::waitForTip(&window.window, ZRRarUzudOvoPhotoDetailViewController::SavedTip));
    // A new QDir is made because a QDir may keep its earlier listing and miss the new file.
    EXPECT_EQ(QDir(platform::PhotoLibrary::albumPath()).entryList(QDir::Files).size(), before + 1);

    // A tap on the viewer closes it.
    loaded->buttonpress1();
    EXPECT_FALSE(loaded->imageDownloadView()->isVisible());
}

TEST_F(PhotoDetailTest, TheDownloadPageCentresThePhotoSavesItAndATouchTogglesTheBar)
{
    // Pictures are fitted into 320 by 480 with their proportions kept. 600 × 1200 at full width
    // would be 640 high, so the height decides and gives 240 × 480; 1200 × 600 is bound by the
    // width. A null image gives a default QSizeF, without dividing by its zero sides.
    const struct {
        QSize picture;
        QSizeF shown;
    } sizes[] = {{{500, 500}, {320, 320}}, {{600, 1200}, {240, 480}}, {{1200, 600}, {320, 160}}, {{0, 0}, {}}};
    for (const auto& c : sizes)
        EXPECT_EQ(ZRRarUzudOvoPhotoDownloadViewController::photoSize(QImage(c.picture, QImage::Format_RGB32)), c.shown);

    // Without a picture: no image, and saving says so.
    auto* empty = new ZRRarUzudOvoPhotoDownloadViewController;
    window.push(empty);
    EXPECT_FALSE(empty->photoImageView()->isVisible());
    empty->imageDownloadButton()->click();
    EXPECT_TRUE(featuretest::waitForTip(&window.window, ZRRarUzudOvoPhotoDetailViewController::NotLoadedTip));

    QImage picture(600, 1200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    auto* page = new ZRRarUzudOvoPhotoDownloadViewController;
    page->setPhotoImage(picture);
    window.push(page);
    const int h = platform::Screen::mainScreen().height();
    // The centring is vertical: on a screen 568 high the top is (568 − 480) / 2 = 44, while the
    // narrower picture starts at the left edge.
    EXPECT_EQ(page->photoImageView()->geometry(), QRectF(0, (h - 480) / 2.0, 240, 480).toRect());
    EXPECT_EQ(page->imageDownloadButton()->text(), QStringLiteral("下载"));
    // right() is the last pixel inside the button, so 1 is added before the gap of 8.
    EXPECT_EQ(page->shareButton()->geometry().left(), page->imageDownloadButton()->geometry().right() + 1 + 8);
    const QDir album(platform::PhotoLibrary::albumPath());
    const qsizetype before = album.entryList(QDir::Files).size();
    page->imageDownloadButton()->click();
    EXPECT_TRUE(featuretest::waitForTip(&window.window, ZRRarUzudOvoPhotoDetailViewController::SavedTip));
    EXPECT_EQ(QDir(platform::PhotoLibrary::albumPath()).entryList(QDir::Files).size(), before + 1);

    platform::NavigationController* navigation = page->navigationController();
    ASSERT_TRUE(navigation);
    // QTest hands the click to the view itself, whatever lies at that point. The first click hides
    // the bar, and the same click again brings it back.
    QTest::mouseClick(page->view(), Qt::LeftButton, {}, QPoint(5, 100));
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    QTest::mouseClick(page->view(), Qt::LeftButton, {}, QPoint(5, 100));
    EXPECT_FALSE(navigation->isNavigationBarHidden());
}
