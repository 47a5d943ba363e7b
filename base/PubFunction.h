#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QWidget;

// Image scaling and composition, snapshots, date texts, relative times and text sizes.
// Sizes and points are in screen points.
class PubFunction {
public:
    // The image stretched into a new bitmap of the size, one pixel per point.
    static QImage scaleToSize(const QSizeF& size, const QImage& image);
    // A bitmap of the rectangle's size with the image drawn into the rectangle.
    static QImage scaleToRect(const QRectF& rect, const QImage& image);
    // A snapshot of the view at its size; a hidden view is shown for it and hidden again.
    static QImage imageFromView(QWidget* view);
    // The snapshot drawn 20 points higher and 20 points shorter.
    static QImage SrceenImage(QWidget* view);
    // An opaque bitmap at the screen's scale filled with the colour, the image in the rectangle.
    static QImage createImageWithSize(const QSizeF& size, const QColor& backgroundColor, const QRectF& imageRect,
                                      const QImage& image);
    // The same with the image at its own size, centred.
    static QImage createImageWithSize(const QSizeF& size, const QColor& backgroundColor, const QImage& image);
    // An image whose full-quality JPEG encoding is below limitKB kilobytes, or the smallest one
    // reached when it does not get there.
    static QImage scaleLessSize(int limitKB, const QImage& image);
    // The image scaled to fit the box, keeping its aspect ratio.
    static QImage image(const QImage& image, const QSizeF& ratioScaleToSize);

    static QString formatDateTime2NSStringWithDate(const QDateTime& date, const QString& format);
    // "刚刚", "%d分钟前" … "%d年前" for the distance between the two dates.
    static QString calculateTimeIntervalWithFromDate(const QDateTime& from, const QDateTime& endTime);
    // The text's unbounded size in the font, each dimension rounded up.
    static QSizeF getTextSize(const QString& text, const QFont& font);

private:
    static QByteArray jpegData(const QImage& image);
};
