/*
 * Checks the stateless helpers: relative times, image scaling and drawing, server addresses, image
 * lookup by name, widget frames and dialling. Most tests feed in small fixed inputs and compare
 * exact results, with the boundary values side by side in tables. Two of them reach beyond their
 * own objects: image lookup redirects the main bundle's resource path and puts it back, and
 * dialling goes through a recorder that collects the opened addresses.
 */
#include "base/ClearImage.h"
#include "base/GWImageService.h"
#include "base/PubFunction.h"
#include "base/QNContactTool.h"
#include "base/QNImageExtension.h"
#include "base/QNViewExtension.h"
#include "platform/Bundle.h"
#include "tests/support/OpenedURLRecorder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QWidget>

// Differences are cut down to whole units: 3599 seconds are 59 minutes, not an hour. A month
// counts as 30 days and a year as 360, so 359 days give 11 months and 360 give one year.
TEST(PubFunction, RelativeTimes)
{
    const QDateTime end = QDateTime::fromSecsSinceEpoch(1700000000);
    struct Case {
        qint64 seconds;
        const char* text;
    };
    const Case cases[] = {
        {59, "刚刚"},          {60, "1分钟前"},         {3599, "59分钟前"},
        {3600, "1小时前"},     {86400, "1天前"},        {29 * 86400, "29天前"},
        {30 * 86400, "1月前"}, {359 * 86400, "11月前"}, {360 * 86400, "1年前"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(PubFunction::calculateTimeIntervalWithFromDate(end.addSecs(-c.seconds), end),
                  QString::fromUtf8(c.text));
        // The same pair with its arguments swapped must give the same text, so only the distance
        // between the times counts, not which comes first.
        EXPECT_EQ(PubFunction::calculateTimeIntervalWithFromDate(end, end.addSecs(-c.seconds)),
                  QString::fromUtf8(c.text));
    }
    EXPECT_EQ(PubFunction::formatDateTime2NSStringWithDate(QDateTime(QDate(2016, 3, 5), QTime(14, 7, 9)),
                                                           "yyyy年MM月dd HH:mm:ss"),
              "2016年03月05 14:07:09");
}

TEST(PubFunction, ScalingAndComposition)
{
    const QImage photo(400, 300, QImage::Format_RGB32);
    // Both boxes give the same size, so the box's orientation does not count. The 400 by 300 photo
    // is scaled by 100/300 to 133 by 100, which keeps its proportions.
    for (const QSizeF box : {QSizeF(200, 100), QSizeF(100, 200)}) {
        const QImage fitted = PubFunction::image(photo, box);
        EXPECT_EQ(fitted.size(), QSize(133, 100));
    }

    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QImage placeholder = PubFunction::createImageWithSize(QSizeF(20, 10), Qt::blue, logo);
    const qreal scale = placeholder.devicePixelRatio();
    // The size is asked for in points and the image holds pixels: at a ratio of 2, 20 by 10 points
    // become 40 by 20 pixels.
    EXPECT_EQ(placeholder.size(), QSize(qRound(20 * scale), qRound(10 * scale)));
    EXPECT_EQ(placeholder.pixelColor(0, 0), QColor(Qt::red)); // the bigger logo is cut off
    const QImage small =
        PubFunction::createImageWithSize(QSizeF(20, 10), Qt::blue, ClearImage::imageWithColor(Qt::red, QSizeF(2, 2)));
    // A 2 by 2 logo does not reach the corner, so the background colour shows there.
    EXPECT_EQ(small.pixelColor(0, 0), QColor(Qt::blue));
}

TEST(PubFunction, ScalingBelowALimitAlwaysEnds)
{
    // Random pixels hardly compress, so the encoded image stays large and the low limits below
    // really force it to shrink.
    QImage noise(800, 600, QImage::Format_RGB32);
    auto* random = QRandomGenerator::global();
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random->generate());
    // A limit of zero or less counts as no limit and gives the image back unchanged.
    EXPECT_EQ(PubFunction::scaleLessSize(0, noise), noise);
    EXPECT_EQ(PubFunction::scaleLessSize(-5, noise), noise);
    EXPECT_EQ(PubFunction::scaleLessSize(100000, noise), noise); // already below the limit
    const QImage smaller = PubFunction::scaleLessSize(20, noise);
    EXPECT_LE(smaller.width(), 320);
    // A limit no image can reach ends with the smallest encoding instead of looping.
    const QImage smallest = PubFunction::scaleLessSize(1, noise);
    EXPECT_FALSE(smallest.isNull());
    EXPECT_LE(smallest.width(), 320);
}

TEST(GWImageService, AbsoluteAddressesOnTheConfiguredServer)
{
    // The configuration of the tests' resources: 127.0.0.1, port 18080.
    EXPECT_EQ(GWImageService::absoluteURLStringWithPath("/upload/a.jpg"), "http://127.0.0.1:18080/upload/a.jpg");
    // A missing leading slash is added, a doubled one is reduced to one and a trailing one is
    // dropped.
    EXPECT_EQ(GWImageService::absoluteURLStringWithPath("upload//a.jpg/"), "http://127.0.0.1:18080/upload/a.jpg");
    // An empty path stays empty instead of becoming the bare server address, and a full address is
    // not prefixed a second time.
    for (const char* unchanged : {"", "http://x/a.jpg", "https://x/a.jpg"})
        EXPECT_EQ(GWImageService::absoluteURLStringWithPath(unchanged), QString::fromUtf8(unchanged));
    EXPECT_TRUE(GWImageService::realTimeAbsoluteURLStringWithPath("a").startsWith("http://127.0.0.1:"));
    // Scheme, host and port are removed and the slash before the path stays. A text that is no
    // full address comes back as it is.
    EXPECT_EQ(GWImageService::pathFromAbsoluteURLString("http://h:8080/upload/a.jpg"), "/upload/a.jpg");
    EXPECT_EQ(GWImageService::pathFromAbsoluteURLString("upload/a.jpg"), "upload/a.jpg");
}

TEST(GWImageService, ImagesByNameFromBundleFolders)
{
    QTemporaryDir resources;
    // The folder has to exist before the pictures are saved, because QImage::save does not create
    // it.
    QDir(resources.path()).mkpath("images/MainView.bundle");
    QImage pic(4, 4, QImage::Format_RGB32);
    pic.fill(Qt::green);
    pic.save(resources.filePath("images/MainView.bundle/Icon.png"));
    pic.save(resources.filePath("images/onlyjpeg.jpg"));
    pic.save(resources.filePath("images/plain.png"));
    pic.save(resources.filePath("images/versioned_os7.png"));
    // The main bundle is shared by the whole process, so the old path is restored at the end. The
    // checks in between are EXPECTs, which carry on after a failure; an ASSERT would return early
    // and leave the path pointing into a deleted folder.
    const QString previous = platform::Bundle::mainBundle().resourcePath();
    platform::Bundle::mainBundle().setResourcePath(resources.path());

    EXPECT_FALSE(GWImageService::imageNamedInBundle("Icon", "MainView").isNull());
    EXPECT_FALSE(GWImageService::imageNamedInBundle("Icon", "MainView.bundle").isNull());
    EXPECT_FALSE(GWImageService::imageNamed("onlyjpeg").isNull());
    EXPECT_TRUE(GWImageService::imageNamed("missing").isNull());
    EXPECT_FALSE(QNImageExtension::imageWithName("plain").isNull());
    // Only versioned_os7.png exists, so the plain name must also find the file with that suffix.
    EXPECT_FALSE(QNImageExtension::imageWithName("versioned").isNull());
    // The caps are half of the 4 by 4 picture on each side.
    EXPECT_EQ(QNImageExtension::resizableImageWithName("plain").caps, QMargins(2, 2, 2, 2));

    platform::Bundle::mainBundle().setResourcePath(previous);
}

TEST(QNImageExtension, RotationKeepsTheCanvas)
{
    QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The temporary painter ends with this statement, so the image is no longer being painted on
    // when it is rotated.
    QPainter(&image).fillRect(0, 0, 10, 10, Qt::red); // left half
    const QImage turned = QNImageExtension::imageRotatedByDegrees(image, 180);
    EXPECT_EQ(turned.size(), image.size());
    // A half turn of the 20 by 10 canvas moves the pixel at (4, 4), in the red half, to (15, 5).
    EXPECT_EQ(turned.pixelColor(15, 5), QColor(Qt::red)); // now on the right
    EXPECT_EQ(turned.pixelColor(4, 5).alpha(), 0);
}

TEST(QNViewExtension, SettersChangeOneMemberOfTheFrame)
{
    QWidget view;
    view.setGeometry(10, 20, 100, 50);
    QNViewExtension::setWidth(&view, 30);
    EXPECT_EQ(view.geometry(), QRect(10, 20, 30, 50));
    QNViewExtension::setCenterX(&view, 100);
    // The centre moves and the width stays: x = 100 - 30 / 2 = 85.
    EXPECT_EQ(view.geometry(), QRect(85, 20, 30, 50));
    QNViewExtension::setY(&view, 0);
    EXPECT_DOUBLE_EQ(QNViewExtension::centerY(&view), 25);
}

// Digits, the plus sign, the comma and the hash survive, and letters, blanks and other punctuation
// are dropped. What is left must hold a digit, so "+*#" makes no call. The hash is sent as %23,
// since a bare one would start a URL fragment.
TEST(QNContactTool, OnlyTheDialCharactersOfANumberReachTheDialler)
{
    testsupport::OpenedURLRecorder recorder({QStringLiteral("tel")});
    struct Case {
        const char* number;
        const char* dialled; // nullptr: no call
    };
    const Case cases[] = {
        {"0512-6512 3456", "tel:051265123456"},
        {"+86 (512) 1234", "tel:+865121234"},
        {"10086,1#", "tel:10086,1%23"},
        {"12345&x=1", "tel:123451"},
        {"javascript:alert(1)", "tel:1"},
        {"1/../2?a#b", "tel:12%23"},
        {"客服 96196 转 2", "tel:961962"},
        {"+*#", nullptr},
        {"--", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // One recorder serves every case, so it is emptied first; otherwise the count of one below
        // would fail from the second call on.
        recorder.urls.clear();
        EXPECT_EQ(QNContactTool::call(c.number), c.dialled != nullptr);
        if (c.dialled) {
            ASSERT_EQ(recorder.urls.size(), 1);
            EXPECT_EQ(recorder.urls[0].toString(QUrl::FullyEncoded), QString::fromUtf8(c.dialled));
        } else {
            EXPECT_TRUE(recorder.urls.isEmpty());
        }
    }
}
