#pragma once

#include "platform/Contact.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <functional>

namespace platform {

// The device's address book: the people of a vCard file (the user default "ContactsVCardFile",
// else "contacts.vcf" in the application's data folder), in the file's order. Access is asked
// once: the first request shows the phone's question, and the answer is kept (user default
// "ContactsAuthorization": "authorized" or "denied"); later requests are answered from it.
// Requests never block: the answer comes on a later turn of the main loop.
class ContactStore {
public:
    enum class AuthorizationStatus { NotDetermined, Denied, Authorized };

    static inline const QString FileDefaultsKey = QStringLiteral("ContactsVCardFile");
    static inline const QString AuthorizationDefaultsKey = QStringLiteral("ContactsAuthorization");

    static AuthorizationStatus authorizationStatus();
    // With a context, the completion does not run once the context is gone.
    static void requestAccess(std::function<void(bool granted)> completion, const QObject* context = nullptr);

    static QString vCardPath();
    // Everyone in the file; none when access is not granted or the file cannot be read.
    static QList<Contact> allPeople();
    // The people of vCard text (versions 2.1 to 4.0: folded lines, escapes, quoted-printable).
    static QList<Contact> contactsFromVCard(const QByteArray& data);
};

} // namespace platform
