// Image views draw their picture smoothly scaled to their size, scaled on a worker: the main
// thread draws quickly until the scaled picture arrives.
#include "platform/ImageScaler.h"
#include "platform/ImageView.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QThread>

using platform::ImageScaler;
using platform::ImageView;

namespace {

// One-pixel black and white squares: smoothly scaled to half its size it is grey throughout,
// quickly scaled it stays black and white.
QImage checkerboard(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, (x + y) % 2 ? 0xffffffff : 0xff000000);
    return image;
}

QImage smoothlyScaled(const QImage& image, int side)
{
    return image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

QImage drawn(QWidget& view)
{
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool blackOrWhite(QRgb colour)
{
    return qGray(colour) < 30 || qGray(colour) > 225;
}

} // namespace

TEST(ImageScaling, AViewDrawsQuicklyUntilItsPictureScaledOnAWorkerArrives)
{
    ImageScaler& scaler = ImageScaler::shared();
    const QImage picture = checkerboard(400);
    ImageView view(picture), same(picture);
    view.resize(200, 200);
    same.resize(200, 200);
    // Drawing does not wait for the smooth scale: the first picture is the quick one.
    const QImage quick = drawn(view);
    EXPECT_TRUE(blackOrWhite(quick.pixel(100, 100)));
    EXPECT_TRUE(blackOrWhite(quick.pixel(101, 100)));
    drawn(same);
    EXPECT_EQ(scaler.pendingScales(), 1); // one scale for the picture at that size

    ASSERT_TRUE(testsupport::waitUntil([&] { return scaler.pendingScales() == 0; }));
    EXPECT_EQ(drawn(view), smoothlyScaled(picture, 200));
    EXPECT_EQ(drawn(same), smoothlyScaled(picture, 200));
    EXPECT_EQ(scaler.pendingScales(), 0); // and drawing it again scales nothing

    // A view deleted before its scaled picture arrives is left alone; one that moved on to
    // another size gets the picture at that size, the scale for the former one is dropped.
    ImageView stays(picture);
    stays.resize(150, 150);
    auto* gone = new ImageView(picture);
    gone->resize(150, 150);
    drawn(stays);
    drawn(*gone);
    view.resize(100, 100);
    drawn(view);
    delete gone;
    view.resize(80, 80);
    drawn(view);
    EXPECT_EQ(scaler.pendingScales(), 2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return scaler.pendingScales() == 0; }));
    EXPECT_EQ(drawn(stays), smoothlyScaled(picture, 150));
    EXPECT_EQ(drawn(view), smoothlyScaled(picture, 80));
}

TEST(ImageScaling, OnlySmallPicturesShownSmallAreScaledWhereTheyAreDrawn)
{
    const struct {
        int side;
        int shown;
        bool here;
    } cases[] = {{64, 32, true}, {64, 100, true}, {8, 200, false}, {400, 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 shown at %2").arg(c.side).arg(c.shown).toStdString());
        const QImage picture = checkerboard(c.side);
        ImageView view(picture);
        view.resize(c.shown, c.shown);
        EXPECT_EQ(drawn(view) == smoothlyScaled(picture, c.shown), c.here);
        EXPECT_EQ(ImageScaler::shared().pendingScales(), c.here ? 0 : 1);
        ASSERT_TRUE(testsupport::waitUntil([&] { return ImageScaler::shared().pendingScales() == 0; }));
        EXPECT_EQ(drawn(view), smoothlyScaled(picture, c.shown));
    }
}

TEST(ImageScaling, TheScalerDeliversOnTheMainThreadToCallersStillWaiting)
{
    ImageScaler scaler;
    const QImage picture = checkerboard(300);
    QObject context;
    auto* goneContext = new QObject;
    QList<QImage> got;
    QThread* deliveredOn = nullptr;
    const auto record = [&](const QImage& image) {
        got.append(image);
        deliveredOn = QThread::currentThread();
    };
    scaler.scale(picture, QSize(100, 50), record);
    scaler.scale(picture, QSize(100, 50), record, goneContext);
    const ImageScaler::Token cancelled = scaler.scale(picture, QSize(100, 50), record, &context);
    scaler.cancel(cancelled);
    delete goneContext;
    EXPECT_TRUE(got.isEmpty()); // never at once
    ASSERT_TRUE(testsupport::waitUntil([&] { return scaler.pendingScales() == 0; }));
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(deliveredOn, QThread::currentThread());
    EXPECT_EQ(got.first().size(), QSize(100, 50));
    EXPECT_EQ(got.first().convertToFormat(QImage::Format_RGB32),
              picture.scaled(100, 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

    // Pictures with alpha come back premultiplied, the rest opaque, each as a smooth scale.
    const struct {
        QImage::Format source;
        QImage::Format scaled;
    } formats[] = {
        {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied},
        {QImage::Format_RGBA8888, QImage::Format_ARGB32_Premultiplied},
        {QImage::Format_Grayscale8, QImage::Format_RGB32},
        {QImage::Format_RGB888, QImage::Format_RGB32},
    };
    for (const auto& format : formats) {
        SCOPED_TRACE(int(format.source));
        QImage source = checkerboard(300).convertToFormat(format.source);
        if (source.hasAlphaChannel())
            source.setPixelColor(7, 3, QColor(200, 10, 10, 100));
        got.clear();
        scaler.scale(source, QSize(120, 90), record, &context);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !got.isEmpty(); }));
        EXPECT_EQ(got.first().format(), format.scaled);
        EXPECT_EQ(got.first(), source.scaled(120, 90, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   .convertToFormat(format.scaled));
    }
}
