/*
 * Keeps settings in an INI file through QSettings and falls back to registered defaults held in
 * memory. Before QSettings opens the file, its size and text are checked, and a file that fails is
 * renamed away or, if that fails, bypassed under another name. Reads go through objectForKey(),
 * which the typed getters convert from; writes go through setObject(), which lets only plain types
 * pass.
 */
#include "platform/UserDefaults.h"

#include "platform/Logging.h"
#include "platform/Paths.h"
#include "platform/UnreadableFile.h"

#include <QFile>

#include <algorithm>

namespace platform {

namespace {

// The value of a hexadecimal digit, or -1. Setting bit 0x20 turns upper case into lower case, so
// 'B' becomes 'b' and gives 11.
int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = char(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The text of the settings file with Qt's value escapes resolved (named, hexadecimal and octal
// escapes, line continuations) and quotes and blanks dropped: every value QSettings unescapes is
// a run of this text, so a value it would decode as a QDataStream shows its marker here.
QString resolvedSettingsText(QByteArrayView text)
{
    static constexpr char named[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                        {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    const qsizetype end = text.size();
    while (i < end) {
        const char ch = text[i++];
        if (ch == '"' || ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n')
            continue;
        if (ch != '\\') {
            // Goes through uchar so that a byte above 0x7F is not sign-extended: 0xE9 becomes
            // U+00E9.
            out.append(QChar(uchar(ch)));
            continue;
        }
        if (i >= end)
            break;
        const char escape = text[i++];
        const auto found = std::find_if(std::begin(named), std::end(named), [escape](const char (&e)[2]) { return e[0] == escape; });
        if (found != std::end(named)) {
            out.append(QChar(uchar((*found)[1])));
        } else if (escape == 'x' || (escape >= '0' && escape <= '7')) {
            const int base = escape == 'x' ? 16 : 8;
            char16_t value = escape == 'x' ? 0 : char16_t(escape - '0');
            bool any = escape != 'x';
            // Takes as many digits as follow, keeping the low 16 bits: \x40 gives 4 * 16 + 0 = 64,
            // the character '@'. An \x without a digit adds nothing.
            for (; i < end; ++i) {
                const int digit = digitValue(text[i]);
                if (digit < 0 || digit >= base)
                    break;
                value = char16_t(value * base + digit);
                any = true;
            }
            if (any)
                out.append(QChar(value));
        } else if (escape == '\n' || escape == '\r') {
            // A line end of two different characters, such as CR LF, counts as one continuation;
            // two equal ones are two line ends.
            if (i < end && (text[i] == '\n' || text[i] == '\r') && text[i] != escape)
                ++i;
        }
        // Any other escaped character is dropped, as QSettings drops it.
    }
    return out;
}

// The defaults file, set aside when QSettings could not read it safely.
QString checkedSettingsFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return fileName;
    QString problem;
    // The size is tested before the file is opened, so readAll() never loads a file found to be
    // over the limit.
    if (file.size() > UserDefaults::MaxFileSize)
        problem = QStringLiteral("larger than %1 bytes").arg(UserDefaults::MaxFileSize);
    else if (!file.open(QIODevice::ReadOnly))
        return fileName; // QSettings cannot read it either
    else if (!UserDefaults::isPlainSettingsText(file.readAll()))
        problem = QStringLiteral("a value that is not plain");
    // Closed before the rename, which some platforms refuse for an open file.
    file.close();
    // After a successful rename the old name is free, and QSettings starts there with no values.
    if (problem.isEmpty() || !UnreadableFile::setAside(fileName, problem).isEmpty())
        return fileName;
    // Left where it is: these defaults live beside it for this run.
    return fileName + QStringLiteral(".instead");
}

} // namespace

UserDefaults& UserDefaults::standardUserDefaults()
{
    // Built at the first call, so the data folder is asked for only then.
    static UserDefaults defaults(Paths::dataDirectory() + QStringLiteral("/defaults.ini"));
    return defaults;
}

UserDefaults::UserDefaults(const QString& fileName)
    : m_settings(std::make_unique<QSettings>(checkedSettingsFile(fileName), QSettings::IniFormat))
{
}

// Types outside the list, among them float, dates, maps and an invalid value, are not plain.
bool UserDefaults::isPlainValue(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::QByteArray:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double: return true;
    default: return false;
    }
}

bool UserDefaults::isPlainSettingsText(QByteArrayView text)
{
    const QString resolved = resolvedSettingsText(text);
    // Searches the whole text, keys included. As blanks were dropped and case is ignored, "@
    // variant (" matches too.
    return !resolved.contains(u"@Variant(", Qt::CaseInsensitive) && !resolved.contains(u"@DateTime(", Qt::CaseInsensitive);
}

QVariant UserDefaults::objectForKey(const QString& key) const
{
    // A stored value wins even when it is empty or false; a key in neither place gives an invalid
    // value.
    if (m_settings->contains(key))
        return m_settings->value(key);
    return m_registered.value(key);
}

QString UserDefaults::stringForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    return v.canConvert<QString>() ? v.toString() : QString();
}

bool UserDefaults::boolForKey(const QString& key) const
{
    // The INI format reads Booleans back as text; toBool() takes an empty text, "0" and "false" as
    // false. A missing key is false as well.
    return objectForKey(key).toBool();
}

qint64 UserDefaults::integerForKey(const QString& key) const
{
    // Zero for a missing key or a value that is no number, so a caller who must tell these from a
    // stored 0 needs hasStoredValue().
    return objectForKey(key).toLongLong();
}

void UserDefaults::setObject(const QVariant& value, const QString& key)
{
    // Removing the stored value lets a registered default for the key show through again.
    if (!value.isValid())
        m_settings->remove(key);
    else if (isPlainValue(value))
        m_settings->setValue(key, value);
    else
        qCWarning(lcPlatform).noquote()
            << QStringLiteral("default %1 not stored: a %2 is not a plain value").arg(key, QString::fromLatin1(value.typeName()));
}

void UserDefaults::removeObjectForKey(const QString& key)
{
    m_settings->remove(key);
}

void UserDefaults::registerDefaults(const QVariantMap& defaults)
{
    // A key registered before takes the newer value; other keys stay.
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        m_registered.insert(it.key(), it.value());
}

bool UserDefaults::synchronize()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool UserDefaults::hasStoredValue(const QString& key) const
{
    return m_settings->contains(key);
}

QString UserDefaults::fileName() const
{
    return m_settings->fileName();
}

} // namespace platform
