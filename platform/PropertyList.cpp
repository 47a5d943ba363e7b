/*
 * Converts between XML property lists and QVariant trees, in memory or through files. Reading
 * pulls tokens from one QXmlStreamReader: read() finds the plist element, readValue() calls itself
 * for nested containers, and a failure travels up as nullopt with its message in m_error. Writing
 * goes the other way: writeValue() walks the tree and appends to a shared ByteWriter, each value
 * starting its own line at its depth. The public functions wrap these two and turn failures into
 * an Error whose code tells the stage: 1 for parsing, 2 for opening a file to read, 3 for writing.
 */
#include "platform/PropertyList.h"

#include "platform/ByteWriter.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QStringEncoder>
#include <QXmlStreamReader>

#include <algorithm>

#include <openssl/evp.h>

namespace platform {

namespace {

// Bounds the recursion of readValue(), so a deeply nested document ends in an error instead of
// exhausting the stack. The top-level value has depth 0 and depth 256 is still accepted.
constexpr int kMaxDepth = 256;

// Serves one document: the stream only moves forward and m_error is not reset. Errors in the
// property list's structure go to m_error, while malformed XML is reported by the stream itself.
class Reader {
public:
    explicit Reader(const QByteArray& xml)
        : m_xml(xml)
    {
    }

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
                // Runs on past the first value to the end of plist, so that a second value or a
                // broken tail is noticed before anything is returned.
                while (nextElement()) {
                    if (value) {
                        *message = QStringLiteral("more than one top-level value");
                        return std::nullopt;
                    }
                    value = readValue(0);
                    if (!value)
                        break;
                }
                // nextElement() returns false for a proper end as well as for an error, so the
                // cases are told apart here. m_error comes first, being the more specific message;
                // an empty plist leaves only "no value".
                if (m_xml.hasError() || !m_error.isEmpty() || !value) {
                    *message = !m_error.isEmpty() ? m_error
                        : m_xml.hasError()        ? m_xml.errorString()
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
        // Relies on each child having been read up to its own end tag: the next end element is
        // then the container's. Comments and whitespace are skipped. Since stray text also gives
        // false, callers must look at m_error after their loop.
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

    // Expects the stream on the value's start element and, on success, leaves it on the matching
    // end element, which nextElement() depends on.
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
                // A repeated key replaces the earlier entry, so the last one wins.
                map.insert(key, *v);
            }
            // Only m_error is checked here. A document cut off inside the dict also ends the loop,
            // and the partial map is then rejected by the hasError() test in read().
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
            // The text is not used, but reading it moves the stream to the end element; otherwise
            // the container's loop would take that end tag for its own.
            m_xml.readElementText();
            return QVariant(tag == QLatin1String("true"));
        }
        // The remaining kinds hold text only, so a child element inside one is an error. An
        // unknown tag gets this far too and is refused at the end.
        const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError())
            return fail(m_xml.errorString());
        if (tag == QLatin1String("string"))
            return QVariant(text);
        if (tag == QLatin1String("integer")) {
            bool ok = false;
            // Decimal only, within the range of qint64: " 42 " gives 42, while "0x10", an empty
            // text or a number too large fails.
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
            // The strict decoding below refuses characters outside the Base64 alphabet, so the
            // line breaks and indentation of wrapped data must go first.
            compact.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; });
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

// The writer lays a document out as QXmlStreamWriter does with automatic formatting and tabs:
// each element on a line of its own, indented one tab per level, an element without content
// closed at once ("<dict/>"), and text escaped as it escapes it (characters XML cannot carry
// are left out).
void appendUtf8(ByteWriter& out, QStringView text)
{
    // Reserves room for the longest possible encoding, encodes straight into the writer's buffer
    // and gives back what was not used. The pointer from grow() is used before anything else is
    // written.
    QStringEncoder encoder(QStringEncoder::Utf8);
    const qsizetype most = encoder.requiredSpace(text.size());
    char* at = out.grow(most);
    out.shrink(most - (encoder.appendToBuffer(at, text) - at));
}

void appendEscaped(ByteWriter& out, QStringView text)
{
    // Text that needs no change is encoded without a copy. Tabs and line ends count as not plain,
    // although the loop below keeps them; they merely take the slower path.
    const auto plain = [](QChar c) {
        const char16_t u = c.unicode();
        return u >= 0x20 && u < 0xfffe && u != u'<' && u != u'>' && u != u'&' && u != u'"';
    };
    if (std::all_of(text.begin(), text.end(), plain)) {
        appendUtf8(out, text);
        return;
    }
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'<': escaped += QLatin1StringView("&lt;"); break;
        case u'>': escaped += QLatin1StringView("&gt;"); break;
        case u'&': escaped += QLatin1StringView("&amp;"); break;
        case u'"': escaped += QLatin1StringView("&quot;"); break;
        case u'\t':
        case u'\n':
        case u'\r': escaped += c; break;
        default:
            // Control characters such as U+0007, and U+FFFE and U+FFFF, fall through without being
            // appended. Surrogates lie below the limit, so pairs stay whole.
            if (c.unicode() > 0x1f && c.unicode() < 0xfffe)
                escaped += c;
            break;
        }
    }
    appendUtf8(out, escaped);
}

// Base64 through libcrypto, which writes the same text as QByteArray::toBase64() several times
// faster (a store of thousands of coded records is written whole on every change).
void appendBase64(ByteWriter& out, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    // Four characters for each started group of three bytes: 4 bytes make 4 * ((4 + 2) / 3) = 8
    // characters, padding included.
    const qsizetype size = 4 * ((bytes.size() + 2) / 3);
    auto* at = reinterpret_cast<unsigned char*>(out.grow(size + 1)); // and the ending zero
    EVP_EncodeBlock(at, reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // EVP_EncodeBlock ends its output with a zero byte, which needs room but must not stay in the
    // document.
    out.shrink(1);
}

void startLine(ByteWriter& out, int depth)
{
    static constexpr char tabs[] = "\n\t\t\t\t\t\t\t\t";
    // sizeof counts the newline and the ending zero, hence the 2. Depth 2 writes three bytes, the
    // newline and two tabs; deeper levels than the array holds get the rest from the loop.
    constexpr int most = int(sizeof(tabs)) - 2;
    out.write(QByteArrayView(tabs, std::min(depth, most) + 1));
    for (int i = most; i < depth; ++i)
        out.write("\t");
}

// The text goes out unescaped, so it must not contain markup characters; the callers pass only
// numbers and ISO dates.
void writeTextElement(ByteWriter& out, QByteArrayView tag, QByteArrayView text)
{
    out.write("<");
    out.write(tag);
    out.write(">");
    out.write(text);
    out.write("</");
    out.write(tag);
    out.write(">");
}

// Begins with its own line break and ends right after the closing tag, leaving the next break to
// whoever writes next.
void writeValue(ByteWriter& out, const QVariant& value, int depth)
{
    startLine(out, depth);
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        if (map.isEmpty()) {
            out.write("<dict/>");
            break;
        }
        out.write("<dict>");
        // QVariantMap iterates in key order, so equal maps give the same bytes whatever the order
        // of insertion.
        for (auto it = map.begin(); it != map.end(); ++it) {
            startLine(out, depth + 1);
            out.write("<key>");
            appendEscaped(out, it.key());
            out.write("</key>");
            writeValue(out, it.value(), depth + 1);
        }
        startLine(out, depth);
        out.write("</dict>");
        break;
    }
    case QMetaType::QVariantList:
    // A string list is written as a plain array and therefore reads back as a QVariantList.
    case QMetaType::QStringList: {
        const QVariantList list = value.toList();
        if (list.isEmpty()) {
            out.write("<array/>");
            break;
        }
        out.write("<array>");
        for (const QVariant& v : list)
            writeValue(out, v, depth + 1);
        startLine(out, depth);
        out.write("</array>");
        break;
    }
    case QMetaType::Bool: out.write(value.toBool() ? "<true/>" : "<false/>"); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: writeTextElement(out, "integer", QByteArray::number(value.toLongLong())); break;
    case QMetaType::Double:
    // 17 significant digits bring back the same double: 0.1 is written as 0.10000000000000001. A
    // whole value such as 2.0 becomes "2" but stays a double through its real tag.
    case QMetaType::Float: writeTextElement(out, "real", QByteArray::number(value.toDouble(), 'g', 17)); break;
    case QMetaType::QByteArray:
        out.write("<data>");
        appendBase64(out, value.toByteArray());
        out.write("</data>");
        break;
    case QMetaType::QDateTime:
        // Converting to UTC first puts a "Z" at the end, so the reader gets the same moment in any
        // time zone. Fractions of a second are not written.
        writeTextElement(out, "date", value.toDateTime().toUTC().toString(Qt::ISODate).toLatin1());
        break;
    // Types without a case of their own go out as their text. An invalid QVariant becomes an empty
    // string element and reads back as an empty string, not as a missing value.
    default:
        out.write("<string>");
        appendEscaped(out, value.toString());
        out.write("</string>");
        break;
    }
}

} // namespace

std::optional<QVariant> PropertyList::fromXml(const QByteArray& xml, Error* error)
{
    QString message;
    Reader reader(xml);
    std::optional<QVariant> v = reader.read(&message);
    // On success the caller's error is left untouched, so the returned optional is what tells the
    // outcome.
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
    ByteWriter out;
    // No newline after the plist tag, because writeValue() starts with one; depth 1 indents the
    // top value by a single tab.
    out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">");
    writeValue(out, value, 1);
    out.write("\n</plist>\n");
    return out.take();
}

bool PropertyList::writeFile(const QString& path, const QVariant& value, Error* error)
{
    QSaveFile file(path);
    // The steps stop at the first failure. Without a successful commit() the target file is not
    // replaced.
    if (!file.open(QIODevice::WriteOnly) || file.write(toXml(value)) < 0 || !file.commit()) {
        if (error)
            *error = Error{ErrorDomain, 3, file.errorString()};
        return false;
    }
    return true;
}

} // namespace platform
