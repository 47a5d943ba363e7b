/*
 * Turns hexadecimal text into opaque colours, with white for text of the wrong length, and makes
 * random colours.
 */
#include "base/QNColorTools.h"

#include <QRandomGenerator>

QColor QNColorTools::randomColor()
{
    auto* random = QRandomGenerator::global();
    return QColor(random->bounded(256), random->bounded(256), random->bounded(256), random->bounded(256));
}

QColor QNColorTools::colorWithHexString(const QString& text)
{
    QString hex = text.trimmed().toUpper();
    // Counted with the "#" still on: "#12345" passes here, then fails below with five digits left.
    if (hex.size() < 6)
        return Qt::white;
    if (hex.startsWith(QLatin1Char('#')))
        hex.remove(0, 1);
    if (hex.size() != 6)
        return Qt::white;
    // Each pair gives the value of its leading hexadecimal digits (none: 0).
    const auto pair = [&hex](int at) {
        static const QString digits = QStringLiteral("0123456789ABCDEF");
        int value = 0;
        for (int i = at; i < at + 2; ++i) {
            const qsizetype digit = digits.indexOf(hex.at(i));
            if (digit < 0)
                break;
            // "FF" gives 15 * 16 + 15 = 255, "1G" stops at 1 and "G1" gives 0.
            value = value * 16 + int(digit);
        }
        return value;
    };
    return QColor::fromRgbF(float(pair(0)) / 255.0f, float(pair(2)) / 255.0f, float(pair(4)) / 255.0f, 1.0f);
}
