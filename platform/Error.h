#pragma once

#include <QMetaType>
#include <QString>

namespace platform {

// A failure that travels to an error handler: domain, code and a text for the user.
struct Error {
    QString domain;
    int code = 0;
    QString description;

    bool isNull() const { return domain.isEmpty() && code == 0 && description.isEmpty(); }
    bool operator==(const Error&) const = default;
};

} // namespace platform

Q_DECLARE_METATYPE(platform::Error)
