#pragma once

#include <QDateTime>
#include <QFont>
#include <QSizeF>
#include <QString>

// Text sizes, a date text, address escaping and folder paths.
class QNStringTools {
public:
    // Size of the text wrapped into lines in the font inside maxSize, unrounded.
    static QSizeF sizeWithfont(const QString& text, const QFont& font, const QSizeF& maxSize);
    // One-line size of the text in the system font of that size.
    static QSizeF sizeWithBigSmall(const QString& text, double fontSize);
    // "yyyy-MM-dd" in the device's time zone.
    static QString dateTextWithDate(const QDateTime& date);
    // Trims blanks and tabs at both ends, then percent-escapes (UTF-8) what may not stand in an
    // address; reserved characters and existing "%XX" escapes stay as they are.
    static QString trimSpaceAndEncoding(const QString& text);
    // A media length as the player labels and bars show it, from the seconds cut to whole
    // seconds s (0 for none or less): "%02d:%02d" (minutes of the hour, seconds) below 3600,
    // "%02d:%02d:%02d" from 3600.
    static QString playerDurationText(double seconds);

    static QString documentPath();
    static QString cachePath();
    static QString tempPath();
    static QString appendDocumentPath(const QString& component);
    static QString appendCachePath(const QString& component);
    static QString appendTempPath(const QString& component);
};
