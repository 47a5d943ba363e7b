// The hot photos grid: tile heights of the nine-ratio cycle, the section state's store shown and
// refreshed with the current user's mobile, and a tile's praise.
#include "features/photos/ZRRarUzudOvoAppData.h"
#include "features/photos/ZRRarUzudOvoHotPhotosCollectionViewCell.h"
#include "features/photos/ZRRarUzudOvoHotPhotosViewController.h"
#include "features/photos/ZRRarUzudOvoPhotoInfoStore.h"
#include "platform/Button.h"
#include "platform/CollectionView.h"
#include "tests/features/FeatureStandIn.h"
#include "tools/standin/PhotoApiStandIn.h"

#include <gtest/gtest.h>

#include <QImage>

TEST(HotPhotosGrid, TileHeightsFollowTheNineRatioCycleAtThreeHundredTwenty)
{
    const QByteArray old = qgetenv("CITYMEDIA_SCREEN_SIZE");
    qputenv("CITYMEDIA_SCREEN_SIZE", "320x568");
    // Only three heights occur, 0.312, 0.408 and 0.48 of the 320 (320 × 0.312 = 99.84). Ten items
    // are checked because the tenth must equal the first: there the cycle of nine starts again.
    const double expected[] = {99.84, 153.6, 130.56, 153.6, 130.56, 99.84, 130.56, 99.84, 153.6, 99.84};
    for (int item = 0; item < 10; ++item)
        EXPECT_NEAR(ZRRarUzudOvoHotPhotosViewController::tileHeight(item), expected[item], 1e-4) << item;
    // qgetenv gives an empty array for an unset variable and for an empty one, so both end up
    // unset here.
    if (old.isEmpty())
        qunsetenv("CITYMEDIA_SCREEN_SIZE");
    else
        qputenv("CITYMEDIA_SCREEN_SIZE", old);
}

TEST(HotPhotosGrid, AKeptStoreShowsAtOnceAndAsksInTheCurrentUsersName)
{
    featuretest::StandInServers servers;
    standin::PhotoApiStandIn* photos = standin::PhotoApiStandIn::install(servers.platform);
    ZRRarUzudOvoAppData& state = ZRRarUzudOvoAppData::shareInstance();
    // A store from an earlier run, under another user, with one photo.
    auto params = std::make_shared<ZRRarUzudOvoPhotoListInterfaceParams>();
    // Despite its name this is the number of photos in a page, which is why the refreshed grid is
    // expected to hold 15.
    params->pageNumber = QStringLiteral("15");
    params->mobile = QStringLiteral("13900000009");
    auto* kept = ZRRarUzudOvoPhotoInfoStore::createHotPhotoInfoStoreWithIterfaceParams(params);
    ZRRarUzudOvoPhotoInfo old;
    old.guid = QStringLiteral("880001");
    kept->photosAppendSubPhotos({ZRRarUzudOvoSharedPhotoInfo::photoInfo(old)});
    state.setHotPhotosInfoStore(kept);
    ZRUserInfo user;
    user.mobile = QStringLiteral("13911112222");
    ZRAppData::shareInstance().setUserInfo(user);

    featuretest::NavigationWindow window;
    auto* hot = new ZRRarUzudOvoHotPhotosViewController;
    window.push(hot);
    // Compares pointers: the page must work on the kept store itself, not on a new one.
    EXPECT_EQ(hot->photoInfoStore(), kept);
    // The kept store holds one photo, so 15 tiles can only come from the server's answer.
    ASSERT_TRUE(testsupport::waitUntil([&] { return hot->collectionView()->numberOfItemsInSection(0) == 15; }));
    const auto asked = servers.requestsTo(QStringLiteral("/exter.shtml")).last().query;
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("serviceType")), QStringLiteral("2000"));
    // The kept parameters still named 13900000009, so this number shows that the user is read anew
    // for the refresh.
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("mobile")), QStringLiteral("13911112222"));
    EXPECT_EQ(hot->collectionView()->contentInset().top, 66);
    EXPECT_EQ(hot->collectionView()->contentInset().bottom, 49);
    EXPECT_EQ(hot->collectionView()->contentOffset().y(), -66) << "the first row rests below the bar, unscrolled";
    // A tile's praise shows at once and reaches the server in the user's name.
    auto* tile = qobject_cast<ZRRarUzudOvoHotPhotosCollectionViewCell*>(
        hot->collectionView()->cellForItemAtIndexPath(platform::IndexPath{0, 0}));
    ASSERT_TRUE(tile);
    // Its white buttons show: they lie over the photo's foot on a dark shade, not on a light band.
    for (platform::Button* button : {tile->collectButton(), tile->praiseButton()}) {
        EXPECT_TRUE(tile->imageView()->geometry().contains(button->geometry()));
        EXPECT_EQ(button->titleColor(platform::ControlState::Normal), QColor(Qt::white));
        const QImage look = tile->grab().toImage();
        // A point one pixel inside the button's left edge at half its height, where the background
        // shows beside the title. The grabbed image counts device pixels, hence the scaling by its
        // ratio.
        const QPoint edge = button->geometry().topLeft() + QPoint(1, button->height() / 2);
        EXPECT_LT(QColor(look.pixel(look.devicePixelRatio() * edge)).lightness(), 128);
    }
    // Read before the click, since the praise changes the count at once.
    const QString guid = tile->photoInfo()->info().guid;
    const int votes = tile->photoInfo()->voteCount();
    tile->praiseButton()->click();
    EXPECT_TRUE(tile->praiseButton()->isSelected());
    EXPECT_EQ(tile->praiseButton()->title(), QString::number(votes + 1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return photos->photo(guid).value("voteCount").toInt() == votes + 1; }));

    state.setHotPhotosInfoStore(nullptr);
}
