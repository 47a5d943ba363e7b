#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

namespace testsupport {

// A picture of one colour of the given size and pixel kind, encoded in a format Qt writes ("PNG",
// "JPEG"). A palette kind gives a palette PNG.
QByteArray encodedPicture(const QSize& size, QImage::Format format, const char* type,
                          const QColor& color = QColor(40, 120, 160));
// An SVG document stating the given size, whose one rectangle names a fill it lacks: Qt's parser
// warns of it (category "qt.svg") once each time it reads the document.
QByteArray svgStating(const QSize& size);
// A small JPEG whose header states the given size.
QByteArray jpegStating(const QSize& size);

} // namespace testsupport
