/*
 * Maps JSON to photo, topic, advert and comment-related records and checks the two things callers
 * rely on: picture addresses and equality. Relative addresses are completed during mapping, so a
 * record can be used without further work on its links. Nothing here goes over the network.
 */
#include "base/GWImageService.h"
#include "platform/RecordMapper.h"
#include "services/platformserver/ZRMainMessageInfo.h"
#include "services/platformserver/ZRRarUzudOvoPhotoCommentInfo.h"
#include "services/platformserver/ZRRarUzudOvoPhotoInfo.h"
#include "services/platformserver/ZRRarUzudOvoPhotoSpecialInfo.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

using testsupport::json;

// Three inputs, three results: a relative link is completed, an absolute one is kept, and an empty
// one stays empty instead of turning into the bare server address. The key newServerField has no
// counterpart and must not disturb the mapping. Flags missing from the JSON read as false.
TEST(PhotoRecordsTest, ImageAddressesBecomeAbsoluteUnlessAlreadySo)
{
    const auto photo = platform::RecordMapper::fromJson<ZRRarUzudOvoPhotoInfo>(json(
        R"({"guid":"1","link":"upload/p/1.jpg","thumbnail":"http://cdn/1_s.jpg","photoUrl":"","newServerField":3})"));
    EXPECT_EQ(photo.link, GWImageService::absoluteURLStringWithPath(QStringLiteral("upload/p/1.jpg")));
    // Guards against a helper that returns its input unchanged, which the line above would not
    // notice.
    EXPECT_TRUE(photo.link.startsWith(QStringLiteral("http://")));
    EXPECT_EQ(photo.thumbnail, QStringLiteral("http://cdn/1_s.jpg"));
    EXPECT_TRUE(photo.photoUrl.isEmpty());
    EXPECT_FALSE(photo.isVote);
    EXPECT_FALSE(photo.isCollect);

    const auto topic =
        platform::RecordMapper::fromJson<ZRRarUzudOvoPhotoSpecialInfo>(json(R"({"imageUrl":"s/41.jpg"})"));
    EXPECT_EQ(topic.imageUrl, GWImageService::absoluteURLStringWithPath(QStringLiteral("s/41.jpg")));

    // The banner shows the picture of v6_ios_img_url, not that of imgUrl.
    const auto advert = platform::RecordMapper::fromJson<ZRMainMessageInfo>(
        json(R"({"title":"t","imgUrl":"a/1.jpg","v6_ios_img_url":"a/1_v6.jpg"})"));
    EXPECT_EQ(advert.imgUrl, GWImageService::absoluteURLStringWithPath(QStringLiteral("a/1.jpg")));
    EXPECT_EQ(advert.commonInfoImageURLString(),
              GWImageService::absoluteURLStringWithPath(QStringLiteral("a/1_v6.jpg")));
    EXPECT_EQ(advert.commonInfoTitle(), QStringLiteral("t"));
}

TEST(PhotoRecordsTest, PhotosAreTheSameByGuidAlone)
{
    ZRRarUzudOvoPhotoInfo a;
    a.guid = QStringLiteral("880021");
    a.voteCount = 1;
    ZRRarUzudOvoPhotoInfo b = a;
    b.voteCount = 9;
    EXPECT_TRUE(a == b);
    b.guid = QStringLiteral("880022");
    EXPECT_FALSE(a == b);
    // Without a guid a photo is not even equal to itself, so a search by == cannot find it or
    // confuse two such photos.
    const ZRRarUzudOvoPhotoInfo noGuid;
    EXPECT_FALSE(noGuid == noGuid);

    ZRRarUzudOvoPhotoCommentInfo c1, c2;
    c1.guid = c2.guid = QStringLiteral("880021");
    c2.content = QStringLiteral("x");
    EXPECT_FALSE(c1 == c2); // comments compare by every field
}
