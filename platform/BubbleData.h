#pragma once

#include <QDateTime>
#include <QString>

namespace platform {

// One message of a chat-bubble table: its text, when it was written and whose it is.
struct BubbleData {
    enum class Type { Mine = 0, SomeoneElse = 1 };

    QString text;
    QDateTime date; // invalid: unknown
    Type type = Type::Mine;

    bool operator==(const BubbleData&) const = default;
};

} // namespace platform
