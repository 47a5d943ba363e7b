#include "platform/PropertyList.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform {

namespace {

constexpr int kMaxDepth = 256;

class Reader {
public:
    explicit Reader(const QByteArray& xml) : m_xml(xml) {}

    std::optional<QVariant> read(QString* message)
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement()) {
                if (m_xml.name() != QLatin1String("plist")) {
                    *message = QStringLiteral("root element is not plist");
                    return std::nullopt;
                }
                std::optional<QVariant> value;
                while (nextElement()) {
                    if (value) {
                        *message = QStringLiteral("more than one top-level value");
                        return std::nullopt;
                    }
                    value = readValue(0);
                    if (!value)
                        break;
                }
                if (m_xml.hasError() || !m_error.isEmpty() || !value) {
                    *message = !m_error.isEmpty() ? m_error
                             : m_xml.hasError()  ? m_xml.errorString()
                                                 : QStringLiteral("no value");
                    return std::nullopt;
                }
                return value;
            }
        }
        *message = m_xml.hasError() ? m_xml.errorString() : QStringLiteral("empty document");
        return std::nullopt;
    }

private:
    // Moves to the next start element inside the current one; false at its end.
    bool nextElement()
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isStartElement())
                return true;
            if (m_xml.isEndElement())
                return false;
            if (m_xml.isCharacters() && !m_xml.isWhitespace()) {
                m_error = QStringLiteral("unexpected text");
                return false;
            }
        }
        return false;
    }

    std::optional<QVariant> fail(const QString& message)
    {
        m_error = message;
        return std::nullopt;
    }

    std::optional<QVariant> readValue(int depth)
    {
        if (depth > kMaxDepth)
            return fail(QStringLiteral("nested too deeply"));
        const QString tag = m_xml.name().toString();
        if (tag == QLatin1String("dict")) {
            QVariantMap map;
            while (nextElement()) {
                if (m_xml.name() != QLatin1String("key"))
                    return fail(QStringLiteral("dict entry without key"));
                const QString key = m_xml.readElementText();
                if (!nextElement())
                    return fail(QStringLiteral("key without value"));
                std::optional<QVariant> v = readValue(depth + 1);
                if (!v)
                    return std::nullopt;
                map.insert(key, *v);
            }
            return m_error.isEmpty() ? std::optional<QVariant>(map) : std::nullopt;
        }
        if (tag == QLatin1String("array")) {
            QVariantList list;
            while (nextElement()) {
                std::optional<QVariant> v = readValue(depth + 1);
                if (!v)
                    return std::nullopt;
                list.append(*v);
            }
            return m_error.isEmpty() ? std::optional<QVariant>(list) : std::nullopt;
        }
        if (tag == QLatin1String("true") || tag == QLatin1String("false")) {
            m_xml.readElementText();
            return QVariant(tag == QLatin1String("true"));
        }
        const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError())
            return fail(m_xml.errorString());
        if (tag == QLatin1String("string"))
            return QVariant(text);
        if (tag == QLatin1String("integer")) {
            bool ok = false;
            const qint64 n = text.trimmed().toLongLong(&ok);
            return ok ? std::optional<QVariant>(QVariant(n)) : fail(QStringLiteral("bad integer"));
        }
        if (tag == QLatin1String("real")) {
            bool ok = false;
            const double d = text.trimmed().toDouble(&ok);
            return ok ? std::optional<QVariant>(QVariant(d)) : fail(QStringLiteral("bad real"));
        }
        if (tag == QLatin1String("data")) {
            QByteArray compact = text.toLatin1();
            compact.replace(' ', "").replace('\n', "").replace('\t', "").replace('\r', "");
            auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
            return decoded ? std::optional<QVariant>(QVariant(*decoded)) : fail(QStringLiteral("bad data"));
        }
        if (tag == QLatin1String("date")) {
            QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODate);
            return dt.isValid() ? std::optional<QVariant>(QVariant(dt)) : fail(QStringLiteral("bad date"));
        }
        return fail(QStringLiteral("unknown element ") + tag);
    }

    QXmlStreamReader m_xml;
    QString m_error;
};

void writeValue(QXmlStreamWriter& w, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        w.writeStartElement(QStringLiteral("dict"));
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            w.writeTextElement(QStringLiteral("key"), it.key());
            writeValue(w, it.value());
        }
        w.writeEndElement();
        break;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        w.writeStartElement(QStringLiteral("array"));
        for (const QVariant& v : value.toList())
            writeValue(w, v);
        w.writeEndElement();
        break;
    }
    case QMetaType::Bool:
        w.writeEmptyElement(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        w.writeTextElement(QStringLiteral("integer"), QString::number(value.toLongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        w.writeTextElement(QStringLiteral("real"), QString::number(value.toDouble(), 'g', 17));
        break;
    case QMetaType::QByteArray:
        w.writeTextElement(QStringLiteral("data"), QString::fromLatin1(value.toByteArray().toBase64()));
        break;
    case QMetaType::QDateTime:
        w.writeTextElement(QStringLiteral("date"), value.toDateTime().toUTC().toString(Qt::ISODate));
        break;
    default:
        w.writeTextElement(QStringLiteral("string"), value.toString());
        break;
    }
}

} // namespace

std::optional<QVariant> PropertyList::fromXml(const QByteArray& xml, Error* error)
{
    QString message;
    Reader reader(xml);
    std::optional<QVariant> v = reader.read(&message);
    if (!v && error)
        *error = Error{ErrorDomain, 1, message};
    return v;
}

std::optional<QVariant> PropertyList::readFile(const QString& path, Error* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = Error{ErrorDomain, 2, file.errorString()};
        return std::nullopt;
    }
    return fromXml(file.readAll(), error);
}

QByteArray PropertyList::toXml(const QVariant& value)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(-1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("plist"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    writeValue(w, value);
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

bool PropertyList::writeFile(const QString& path, const QVariant& value, Error* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toXml(value)) < 0 || !file.commit()) {
        if (error)
            *error = Error{ErrorDomain, 3, file.errorString()};
        return false;
    }
    return true;
}

} // namespace platform
