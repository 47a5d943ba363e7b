/*
 * Makes picture files in memory, either honestly encoded or stating a size that their content does
 * not have. jpegStating patches the header of a 16 by 16 picture from encodedPicture, so a huge
 * stated size still costs few bytes.
 */
#include "tests/support/PictureBytes.h"

#include <QBuffer>

namespace testsupport {

QByteArray encodedPicture(const QSize& size, QImage::Format format, const char* type, const QColor& color)
{
    // A new Indexed8 image has no colour table to fill from, so the colour is painted in RGB32 and
    // the conversion makes the palette.
    QImage image(size, format == QImage::Format_Indexed8 ? QImage::Format_RGB32 : format);
    image.fill(color);
    if (format == QImage::Format_Indexed8)
        image = image.convertToFormat(QImage::Format_Indexed8);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, type);
    return bytes;
}

QByteArray svgStating(const QSize& size)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 4 3\">"
                          "<rect width=\"4\" height=\"3\" fill=\"#2878a0\"/>"
                          "<rect width=\"2\" height=\"2\" fill=\"url(#nowhere)\"/></svg>")
        .arg(size.width())
        .arg(size.height())
        .toUtf8();
}

QByteArray jpegStating(const QSize& size)
{
    QByteArray bytes = encodedPicture({16, 16}, QImage::Format_RGB32, "JPEG");
    // The frame header: marker FFC0, length, precision, then height and width (two bytes each).
    const qsizetype frame = bytes.indexOf(QByteArray("\xff\xc0", 2));
    // Without a baseline frame header there is nothing to patch, and the result is empty.
    if (frame < 0)
        return {};
    // High byte first: 3000 is 0x0BB8 and becomes 0B, B8. Only the low 16 bits are kept, so sizes
    // must stay within 65535.
    const auto put = [&bytes](qsizetype at, int value) {
        bytes[at] = char((value >> 8) & 0xff);
        bytes[at + 1] = char(value & 0xff);
    };
    // Marker (2), length (2) and precision (1) put the height at offset 5 and the width at 7.
    put(frame + 5, size.height());
    put(frame + 7, size.width());
    return bytes;
}

} // namespace testsupport
