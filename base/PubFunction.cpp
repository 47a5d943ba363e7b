/*
 * Stateless helpers for bitmaps, date texts and text sizes. Scaling runs through scaleToRect(),
 * which paints into a new transparent bitmap at one pixel per point; scaleLessSize() alternates it
 * with JPEG encoding to bring the byte count down. createImageWithSize() instead allocates at the
 * screen's pixel ratio and draws in points.
 */
#include "base/PubFunction.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <limits>

QImage PubFunction::scaleToSize(const QSizeF& size, const QImage& image)
{
    return scaleToRect(QRectF(QPointF(0, 0), size), image);
}

QImage PubFunction::scaleToRect(const QRectF& rect, const QImage& image)
{
    // At least 1 pixel a side, as QPainter cannot paint on an empty image; a height of 0.3 would
    // round to 0.
    const QSize pixels(qMax(1, qRound(rect.width())), qMax(1, qRound(rect.height())));
    QImage result(pixels, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, image);
    return result;
}

QImage PubFunction::imageFromView(QWidget* view)
{
    if (!view)
        return {};
    // This is the view's own flag, so the view is hidden again just when it was hidden on entry.
    const bool hidden = view->isHidden();
    if (hidden)
        view->show();
    QImage image(view->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view->render(&image);
    if (hidden)
        view->hide();
    return image;
}

QImage PubFunction::SrceenImage(QWidget* view)
{
    const QImage snapshot = imageFromView(view);
    if (snapshot.isNull())
        return {};
    // A 320 by 480 snapshot gives a 320 by 460 bitmap, with the picture drawn from y -20 to 440.
    return scaleToRect(QRectF(0, -20, snapshot.width(), snapshot.height() - 20), snapshot);
}

QImage PubFunction::createImageWithSize(const QSizeF& size, const QColor& backgroundColor, const QRectF& imageRect,
                                        const QImage& image)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal scale = screen ? screen->devicePixelRatio() : 1.0;
    QImage result(QSize(qMax(1, qRound(size.width() * scale)), qMax(1, qRound(size.height() * scale))),
                  QImage::Format_RGB32);
    // Set before painting, so that imageRect counts in points: 100 by 50 at ratio 2 is a bitmap of
    // 200 by 100 pixels.
    result.setDevicePixelRatio(scale);
    result.fill(backgroundColor);
    if (!image.isNull()) {
        QPainter painter(&result);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(imageRect, image);
    }
    return result;
}

QImage PubFunction::createImageWithSize(const QSizeF& size, const QColor& backgroundColor, const QImage& image)
{
    const QSizeF own = image.deviceIndependentSize();
    // An image larger than the bitmap gets a negative origin and is cropped evenly: 100 wide in 60
    // starts at -20.
    const QRectF rect((size.width() - own.width()) / 2, (size.height() - own.height()) / 2, own.width(), own.height());
    return createImageWithSize(size, backgroundColor, rect, image);
}

QByteArray PubFunction::jpegData(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    return data;
}

QImage PubFunction::scaleLessSize(int limitKB, const QImage& image)
{
    if (limitKB <= 0 || image.isNull())
        return image;
    const qint64 limit = qint64(limitKB) * 1024;
    QByteArray data = jpegData(image);
    // The limit is exclusive: with limitKB 200, 204800 bytes are still too many.
    if (data.size() < limit)
        return image;
    QImage best = image;
    qint64 bestSize = data.size();
    for (;;) {
        const QImage last = QImage::fromData(data, "JPEG");
        const qreal w = last.width();
        const qreal h = last.height();
        if (last.isNull() || (w <= 1 && h <= 1))
            break;
        // Big pictures are first brought down by the 320 by 480 bounds, smaller ones halved: 3000
        // by 2000 becomes 320 by 213, then 160 by 107.
        QSizeF next;
        if (w > 320 || h > 480)
            next = w >= h ? QSizeF(320, h * 320 / w) : QSizeF(w * 480 / h, 480);
        else
            next = QSizeF(w / 2, h / 2);
        const QImage scaled = scaleToSize(next, last);
        data = jpegData(scaled);
        if (data.size() < limit)
            return scaled;
        // Requiring a strictly smaller encoding in every round guarantees that the loop ends.
        if (data.size() >= bestSize)
            break; // no longer shrinking
        best = scaled;
        bestSize = data.size();
    }
    return best;
}

QImage PubFunction::image(const QImage& image, const QSizeF& size)
{
    const qreal w = image.width();
    const qreal h = image.height();
    if (image.isNull() || h <= 0 || size.width() <= 0 || size.height() <= 0)
        return image;
    qreal bw = size.width();
    qreal bh = size.height();
    // Turns the box to the picture's orientation: for 1000 by 500, a box of 300 by 400 becomes 400
    // by 300. The picture's ratio 2 exceeds the box's 1.33, so the width rules and the result is
    // 400 by 200.
    if ((w > h) != (bw > bh))
        std::swap(bw, bh);
    const float c = float(w) / float(h);
    const QSizeF result = float(bw) / float(bh) > c ? QSizeF(bh * c, bh) : QSizeF(bw, bw / c);
    return scaleToSize(result, image);
}

QString PubFunction::formatDateTime2NSStringWithDate(const QDateTime& date, const QString& format)
{
    return QLocale::c().toString(date.toLocalTime(), format);
}

QString PubFunction::calculateTimeIntervalWithFromDate(const QDateTime& from, const QDateTime& endTime)
{
    // The sign is dropped, so the order of the dates does not matter and a future date also reads
    // as past. The tests run from the largest unit down, with months of 30 days and years of 360:
    // 59 days give 1月前, 360 days 1年前.
    const qint64 s = std::llabs(from.msecsTo(endTime)) / 1000;
    if (s >= 31104000)
        return QStringLiteral("%1年前").arg(s / 31104000);
    if (s >= 2592000)
        return QStringLiteral("%1月前").arg(s / 2592000);
    if (s >= 86400)
        return QStringLiteral("%1天前").arg(s / 86400);
    if (s >= 3600)
        return QStringLiteral("%1小时前").arg(s / 3600);
    if (s >= 60)
        return QStringLiteral("%1分钟前").arg(s / 60);
    return QStringLiteral("刚刚");
}

QSizeF PubFunction::getTextSize(const QString& text, const QFont& font)
{
    // So wide that lines break just where the text itself has line breaks, while staying well
    // inside the int range.
    const qreal big = std::numeric_limits<int>::max() / 4.0;
    const QSizeF size = QFontMetricsF(font).boundingRect(QRectF(0, 0, big, big), Qt::TextWordWrap, text).size();
    return QSizeF(std::ceil(size.width()), std::ceil(size.height()));
}
