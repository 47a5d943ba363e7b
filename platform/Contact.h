#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// One person of the address book: the parts of the name and the phone numbers as stored, in
// their order.
struct Contact {
    QString familyName;
    QString middleName;
    QString givenName;
    QStringList phoneNumbers;

    bool operator==(const Contact&) const = default;
};

} // namespace platform
