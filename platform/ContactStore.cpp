/*
 * Reads the address book from a vCard file, once the user has agreed to it. The permission is kept
 * in UserDefaults: requestAccess() shows an alert while no answer is stored, and allPeople()
 * returns people only after consent. Parsing joins continued lines first, then decodes each line
 * and collects names and numbers between BEGIN and END.
 */
#include "platform/ContactStore.h"

#include "platform/AlertView.h"
#include "platform/CallbackContext.h"
#include "platform/Dispatch.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"

#include <QGuiApplication>
#include <QFile>
#include <QPointer>
#include <QStringDecoder>

#include <optional>

namespace platform {

namespace {

// A vCard value with its backslash escapes resolved.
QString vCardUnescaped(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            out.append(next == QLatin1Char('n') || next == QLatin1Char('N') ? QChar(QLatin1Char('\n')) : next);
        } else {
            out.append(c);
        }
    }
    return out;
}

// The components of a structured value, split at unescaped semicolons.
QStringList vCardComponents(const QString& value)
{
    QStringList parts(1);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\') && i + 1 < value.size()) {
            // The pair is copied with its backslash, so an escaped semicolon does not split.
            // Unescaping waits until the splitting is done: Li\;Na;X gives the two parts "Li;Na"
            // and "X".
            parts.last().append(c).append(value.at(++i));
        } else if (c == QLatin1Char(';')) {
            parts.append(QString());
        } else {
            parts.last().append(c);
        }
    }
    for (QString& part : parts)
        part = vCardUnescaped(part);
    return parts;
}

QByteArray vCardQuotedPrintable(const QByteArray& value)
{
    QByteArray out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Turns =41 into the byte 0x41. An equals sign without two hex digits after it stays as
        // text. The result is bytes, not characters, since one UTF-8 character may take several
        // such codes.
        if (value.at(i) == '=' && i + 2 < value.size()) {
            bool ok = false;
            const int byte = value.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out.append(char(byte));
                i += 2;
                continue;
            }
        }
        out.append(value.at(i));
    }
    return out;
}

} // namespace

ContactStore::AuthorizationStatus ContactStore::authorizationStatus()
{
    const QString stored = UserDefaults::standardUserDefaults().stringForKey(AuthorizationDefaultsKey);
    if (stored == QLatin1String("authorized"))
        return AuthorizationStatus::Authorized;
    if (stored == QLatin1String("denied"))
        return AuthorizationStatus::Denied;
    // Covers a missing entry as well as an unknown text, so the user is asked again in both cases.
    return AuthorizationStatus::NotDetermined;
}

void ContactStore::requestAccess(std::function<void(bool)> completion, const QObject* context)
{
    // The context is checked when the answer arrives, because its object may be destroyed while
    // the alert is open.
    auto answer = [completion = std::move(completion), guard = CallbackContext(context)](bool granted) {
        if (completion && !guard.isGone())
            completion(granted);
    };
    const AuthorizationStatus status = authorizationStatus();
    if (status != AuthorizationStatus::NotDetermined) {
        // An earlier answer, yes or no, is reused without showing the alert again.
        dispatchMain([answer, status] { answer(status == AuthorizationStatus::Authorized); });
        return;
    }
    const QString name = QGuiApplication::applicationDisplayName();
    auto* alert = new AlertView(QStringLiteral("“%1”想访问您的通讯录").arg(name), QString(), nullptr,
                                QStringLiteral("不允许"), {});
    alert->addButtonWithTitle(QStringLiteral("好"));
    QObject::connect(alert, &AlertView::clickedButtonAtIndex, [answer](int index) {
        // Index 1 is the button added above; any other index counts as a refusal.
        const bool granted = index == 1;
        // Stored before the completion runs, so that it can call allPeople() at once. The choice
        // is kept even if the context is gone.
        UserDefaults::standardUserDefaults().setObject(
            granted ? QStringLiteral("authorized") : QStringLiteral("denied"), AuthorizationDefaultsKey);
        answer(granted);
    });
    alert->show();
}

QString ContactStore::vCardPath()
{
    const QString path = UserDefaults::standardUserDefaults().stringForKey(FileDefaultsKey);
    return path.isEmpty() ? Paths::dataDirectory() + QStringLiteral("/contacts.vcf") : path;
}

QList<Contact> ContactStore::allPeople()
{
    // No consent, a file that cannot be opened and an empty address book all give an empty list;
    // authorizationStatus() tells the first apart.
    if (authorizationStatus() != AuthorizationStatus::Authorized)
        return {};
    QFile file(vCardPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Reads at most 16 MiB. A card cut off there has no END line and is dropped.
    return contactsFromVCard(file.read(16 * 1024 * 1024));
}

QList<Contact> ContactStore::contactsFromVCard(const QByteArray& data)
{
    // Unfold: a line break followed by a space or a tab continues the line; a quoted-printable
    // line ending in "=" continues on the next.
    QList<QByteArray> lines;
    for (QByteArray line : data.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!lines.isEmpty() && (line.startsWith(' ') || line.startsWith('\t'))) {
            // Only the one folding character is removed, further blanks belong to the value:
            // "TEL:138" and " 00" become "TEL:13800".
            lines.last().append(line.mid(1));
        } else if (!lines.isEmpty() && lines.last().endsWith('=')
                   && lines.last().toUpper().contains("QUOTED-PRINTABLE")) {
            // The encoding is checked as well, since base64 values can also end in "=" without
            // continuing.
            lines.last().chop(1);
            lines.last().append(line);
        } else {
            lines.append(line);
        }
    }

    QList<Contact> people;
    std::optional<Contact> current;
    for (const QByteArray& line : std::as_const(lines)) {
        // Lines without a colon, blank ones included, carry no property.
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        // The property name comes before the first semicolon, the parameters after it. split()
        // returns at least one part, so takeFirst() always has one to take.
        QList<QByteArray> head = line.left(colon).split(';');
        QByteArray name = head.takeFirst().toUpper();
        if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
            name = name.mid(dot + 1); // a group prefix ("item1.TEL")
        QByteArray raw = line.mid(colon + 1);
        const QByteArray params = head.join(';').toUpper();
        if (params.contains("QUOTED-PRINTABLE"))
            raw = vCardQuotedPrintable(raw);
        // A new decoder for each line, so an error in one value does not affect the next. Latin-1
        // accepts every byte and serves as the fallback for text that is not UTF-8.
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString value = decoder.decode(raw);
        if (decoder.hasError())
            value = QString::fromLatin1(raw);

        if (name == "BEGIN" && value.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            // A BEGIN inside an unfinished card starts afresh and discards what was collected.
            current = Contact();
        } else if (name == "END" && current) {
            // A person is added only here, so a card without its END line is left out.
            people.append(*current);
            current.reset();
        } else if (current && name == "N") {
            const QStringList parts = vCardComponents(value);
            // value() gives an empty string for a missing part, so "Li;Na" sets family and given
            // name and leaves the middle name empty.
            current->familyName = parts.value(0).trimmed();
            current->givenName = parts.value(1).trimmed();
            current->middleName = parts.value(2).trimmed();
        } else if (current && name == "TEL") {
            const QString number = vCardUnescaped(value).trimmed();
            // Numbers may be written as URIs: "tel:138" is stored as "138". Each TEL line adds a
            // number, whereas a second N line replaces the name.
            if (!number.isEmpty())
                current->phoneNumbers.append(number.startsWith(QLatin1String("tel:")) ? number.mid(4) : number);
        }
    }
    return people;
}

} // namespace platform
