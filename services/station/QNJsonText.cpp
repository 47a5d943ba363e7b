/*
 * Converts JSON values to text while keeping absent, null and present apart, and reads numbers and
 * truths back out of that text.
 */
#include "services/station/QNJsonText.h"

#include <QJsonValue>

QNJsonText QNJsonText::read(const QJsonObject& object, QLatin1String key)
{
    const QJsonValue value = object.value(key);
    QNJsonText field;
    switch (value.type()) {
    case QJsonValue::Undefined: return field;
    case QJsonValue::Null: field.m_state = State::Null; return field;
    case QJsonValue::String: field.m_text = value.toString(); break;
    // Whole numbers of up to 15 digits stay plain digits: 3.0 becomes "3".
    case QJsonValue::Double: field.m_text = QString::number(value.toDouble(), 'g', 15); break;
    case QJsonValue::Bool: field.m_text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false"); break;
    case QJsonValue::Array:
    case QJsonValue::Object: field.m_text = QString(); break; // no text in it
    }
    field.m_state = State::Value;
    // Makes a present value's text non-null, so after read() a null text means absent or null.
    if (field.m_text.isNull())
        field.m_text = QLatin1String("");
    return field;
}

qint64 QNJsonText::integerValue() const
{
    const QString t = m_text.trimmed();
    qsizetype end = (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) ? 1 : 0;
    // Stops after 19 characters, sign included, and takes ASCII digits only: "-12abc" gives -12. A
    // lone sign or a number beyond qint64 converts to 0.
    while (end < t.size() && end < 19 && t.at(end).isDigit() && t.at(end).unicode() < 128)
        ++end;
    return t.left(end).toLongLong();
}

bool QNJsonText::boolValue() const
{
    for (const QChar c : m_text) {
        if (c.isSpace() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('0'))
            continue;
        // The first character not skipped decides: "007" is true through its 7, "0.5" is false at
        // the point.
        return QStringLiteral("YyTt123456789").contains(c);
    }
    return false;
}
