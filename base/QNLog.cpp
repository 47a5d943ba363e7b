/*
 * Builds multi-line text from nested maps and lists by recursion: the two container builders hand
 * each value to valueDescription(), which calls them again for a container and otherwise uses the
 * variant's own text.
 */
#include "base/QNLog.h"

QString QNLog::valueDescription(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QVariantMap)
        return dictionaryDescription(value.toMap());
    if (value.metaType().id() == QMetaType::QVariantList)
        return arrayDescription(value.toList());
    return value.toString();
}

// Only a line break and the closing bracket follow the last entry's comma, so commas inside values
// are not hit; an empty container has none and stays unchanged.
QString QNLog::withoutLastComma(QString text)
{
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma >= 0)
        text.remove(comma, 1);
    return text;
}

QString QNLog::dictionaryDescription(const QVariantMap& dictionary)
{
    QString text = QStringLiteral("{\n");
    // One arg() call for both parts keeps a "%2" inside a key from being replaced.
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it)
        text += QStringLiteral("\t%1 = %2,\n").arg(it.key(), valueDescription(it.value()));
    text += QLatin1Char('}');
    return withoutLastComma(text);
}

QString QNLog::arrayDescription(const QVariantList& array)
{
    QString text = QStringLiteral("[\n");
    for (const QVariant& element : array)
        text += valueDescription(element) + QStringLiteral(",\n");
    text += QLatin1Char(']');
    return withoutLastComma(text);
}
