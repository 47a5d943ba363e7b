/*
 * Checks that the medium picture address comes from the thumbnail address by replacing the word in
 * both directory and file name, while an address without it stays unchanged.
 */
#include "services/station/QNPhoto.h"

#include <gtest/gtest.h>

TEST(QNPhoto, MediumPictureReplacesEveryThumbnailInTheAddress)
{
    const struct {
        const char* thumbnail;
        const char* bmiddle;
    } cases[] = {
        {"http://p/thumbnail/a_thumbnail.jpg", "http://p/bmiddle/a_bmiddle.jpg"},
        {"http://p/small/a.jpg", "http://p/small/a.jpg"},
        {"", ""},
    };
    for (const auto& c : cases) {
        QNPhoto photo;
        photo.thumbnail_pic = QString::fromUtf8(c.thumbnail);
        EXPECT_EQ(photo.bmiddle_pic(), QString::fromUtf8(c.bmiddle)) << c.thumbnail;
    }
}
