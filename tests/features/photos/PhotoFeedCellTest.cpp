// The photo row: its height and layout for texts of several lengths, and praise and collect
// acting at once on the shared photo, shown in every row of that photo and sent to the server.
#include "features/photos/ZRRarUzudOvoNewTableViewCell.h"
#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/features/photos/PhotoTestSupport.h"
#include "tools/standin/PhotoApiStandIn.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

namespace {

ZRRarUzudOvoPhotoInfo photoWithText(const QString& guid, const QString& text)
{
    ZRRarUzudOvoPhotoInfo info;
    info.guid = guid;
    info.desc = text;
    return info;
}

} // namespace

TEST(PhotoFeedCell, HeightIsTheBarsBottomForTextsOfEveryLength)
{
    const phototest::ScreenSize screen("320x568");
    // One line of 12-pixel type: 14.3 points on the phone (a row of 293.4), the font's line here.
    const double lineHeight =
        QFontMetricsF(platform::systemFont(12)).boundingRect(QRectF(0, 0, 244, 1e6), Qt::TextWordWrap, "一").height();
    const struct {
        const char* name;
        QString text;
        double height; // expected row height, < 0: from the five-line text's height
        double photoTop; // expected top of the photo, < 0: as above
    } cases[] = {
        {"no text", QString(), 170.4 + 123, 56},
        {"one line", QStringLiteral("清晨的栖湖"), 170.4 + 75 + std::max(lineHeight + 32, 48.0),
         std::max(48.0, 32 + lineHeight) + 8},
        {"five lines", QStringLiteral("一\n二\n三\n四\n五"), -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ZRRarUzudOvoPhotoInfo info = photoWithText(QStringLiteral("1"), c.text);
        const double height = ZRRarUzudOvoNewTableViewCell::cellHeightWithPhotoData(info);
        ZRRarUzudOvoNewTableViewCell cell;
        cell.configureForPhotoInfo(ZRRarUzudOvoSharedPhotoInfo::photoInfo(info));
        if (c.height >= 0) {
            EXPECT_NEAR(height, c.height, 0.01);
            EXPECT_NEAR(cell.photoImageView()->y(), c.photoTop, 1);
        } else {
            // Five lines: the photo starts below the text, and the row grows by t + 32 − 48.
            const double t = cell.contextLabel()->height();
            EXPECT_GT(t, 4 * lineHeight);
            EXPECT_NEAR(cell.photoImageView()->y(), 32 + t + 8, 1);
            EXPECT_NEAR(height, 170.4 + 75 + t + 32, 1);
        }
        // The height is the bottom of the bar of buttons.
        EXPECT_NEAR(cell.buttonView()->geometry().bottom() + 1, height, 1);
        EXPECT_EQ(cell.photoImageView()->width(), 320 - 28);
        // Four buttons and three gaps fill the bar from 14 to W − 14.
        EXPECT_NEAR(cell.shareButton()->geometry().right() + 1, 320 - 14, 1);
    }
}

TEST(PhotoFeedCell, PraiseAndCollectActAtOnceInEveryRowOfThePhotoAndGoToTheServer)
{
    featuretest::StandInServers servers;
    standin::PhotoApiStandIn* photos = standin::PhotoApiStandIn::install(servers.platform);
    const QString guid = QStringLiteral("880005");
    const QJsonObject stored = photos->photo(guid);
    ZRRarUzudOvoPhotoInfo info;
    info.guid = guid;
    info.voteCount = stored.value("voteCount").toInt();
    info.collectCount = stored.value("collectCount").toInt();
    const auto photo = ZRRarUzudOvoSharedPhotoInfo::photoInfo(info);

    ZRRarUzudOvoNewTableViewCell list;
    ZRRarUzudOvoNewTableViewCell other;
    list.configureForPhotoInfo(photo);
    other.configureForPhotoInfo(photo);
    const QString votes = QString::number(info.voteCount.toInt());
    EXPECT_EQ(other.praiseButton()->title(), votes);

    list.praiseButton()->click();
    list.collectButton()->click();
    for (ZRRarUzudOvoNewTableViewCell* cell : {&list, &other}) {
        EXPECT_TRUE(cell->praiseButton()->isSelected());
        EXPECT_EQ(cell->praiseButton()->title(), QString::number(info.voteCount.toInt() + 1));
        EXPECT_TRUE(cell->collectButton()->isSelected());
        EXPECT_EQ(cell->collectButton()->title(), QString::number(info.collectCount.toInt() + 1));
    }
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return photos->photo(guid).value("voteCount").toInt() == info.voteCount.toInt() + 1
            && photos->photo(guid).value("collectCount").toInt() == info.collectCount.toInt() + 1;
    }));

    // Praising again withdraws it: the first count, unselected, and the withdrawal sent.
    other.praiseButton()->click();
    EXPECT_FALSE(list.praiseButton()->isSelected());
    EXPECT_EQ(list.praiseButton()->title(), votes);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return photos->photo(guid).value("voteCount").toInt() == info.voteCount.toInt(); }));

    // A reused row shows its new photo's states.
    ZRRarUzudOvoPhotoInfo plain;
    plain.guid = QStringLiteral("880006");
    list.configureForPhotoInfo(ZRRarUzudOvoSharedPhotoInfo::photoInfo(plain));
    EXPECT_FALSE(list.collectButton()->isSelected());
    EXPECT_EQ(list.collectButton()->title(), QStringLiteral("0"));
    photo->setIsCollect(false); // the old photo no longer reaches the row
    other.collectButton()->click();
    EXPECT_FALSE(list.collectButton()->isSelected());
}
