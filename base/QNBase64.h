#pragma once

#include <QString>
#include <optional>

// Base64 of a text's UTF-8 bytes (standard alphabet, "=" filler, no line breaks) and back.
class QNBase64 {
public:
    static QString base64encode(const QString& text);
    // nullopt when the text is not strict Base64 or its bytes are not UTF-8.
    static std::optional<QString> base64decode(const QString& text);
};
