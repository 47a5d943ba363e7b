/*
 * Helpers for measuring text, formatting dates and media lengths, escaping addresses and building
 * folder paths. They are independent of each other, except that each append method starts from its
 * matching path method and normalises the joined result.
 */
#include "base/QNStringTools.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLocale>

#include <cctype>

QSizeF QNStringTools::sizeWithfont(const QString& text, const QFont& font, const QSizeF& maxSize)
{
    return QFontMetricsF(font).boundingRect(QRectF(QPointF(0, 0), maxSize), Qt::TextWordWrap, text).size();
}

QSizeF QNStringTools::sizeWithBigSmall(const QString& text, double fontSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Qt does not accept a pixel size of zero or less, so 0.3 becomes 1, while 13.5 is rounded to
    // 14.
    font.setPixelSize(qMax(1, qRound(fontSize)));
    const QFontMetricsF metrics(font);
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

QString QNStringTools::dateTextWithDate(const QDateTime& date)
{
    // The C locale keeps the digits plain ASCII whatever the user's language.
    return QLocale::c().toString(date.toLocalTime(), QStringLiteral("yyyy-MM-dd"));
}

QString QNStringTools::trimSpaceAndEncoding(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    const QByteArray bytes = text.mid(start, end - start).toUtf8();

    static const QByteArray legal = QByteArrayLiteral("-._~:/?#[]@!$&'()*+,;=");
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    QByteArray out;
    // Three bytes of output for one of input is the worst case, so the buffer need not grow.
    out.reserve(bytes.size() * 3);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        const auto u = static_cast<unsigned char>(c);
        // The 0x80 limit keeps the bytes of non-ASCII letters out of isalnum(), whose answer for
        // them depends on the locale. A percent sign stays only before two hex digits: "%41"
        // passes unchanged, "5%" becomes "5%25" and "a b" becomes "a%20b".
        const bool keep = (u < 0x80 && std::isalnum(u)) || legal.contains(c)
            || (c == '%' && i + 2 < bytes.size() && isHex(bytes.at(i + 1)) && isHex(bytes.at(i + 2)));
        if (keep) {
            out.append(c);
        } else {
            out.append('%');
            // Padding matters for small values: a tab inside the text is 9 and must give "%09".
            out.append(QByteArray::number(u, 16).rightJustified(2, '0').toUpper());
        }
    }
    return QString::fromLatin1(out);
}

QString QNStringTools::documentPath()
{
    return platform::Paths::documentsDirectory();
}

QString QNStringTools::cachePath()
{
    return platform::Paths::cachesDirectory();
}

QString QNStringTools::tempPath()
{
    return platform::Paths::temporaryDirectory();
}

QString QNStringTools::appendDocumentPath(const QString& component)
{
    // cleanPath() folds doubled slashes, so "a.txt" and "/a.txt" lead to the same path.
    return QDir::cleanPath(documentPath() + QLatin1Char('/') + component);
}

QString QNStringTools::appendCachePath(const QString& component)
{
    return QDir::cleanPath(cachePath() + QLatin1Char('/') + component);
}

QString QNStringTools::appendTempPath(const QString& component)
{
    return QDir::cleanPath(tempPath() + QLatin1Char('/') + component);
}

QString QNStringTools::playerDurationText(double seconds)
{
    // NaN fails this comparison too and counts as 0. For example, 3725.9 is cut to 3725 and shown
    // as "01:02:05".
    const qint64 s = seconds > 0 ? qint64(seconds) : 0;
    if (s >= 3600)
        return QString::asprintf("%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
    return QString::asprintf("%02lld:%02lld", (s / 60) % 60, s % 60);
}
