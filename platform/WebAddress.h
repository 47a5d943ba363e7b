#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// Addresses from servers and push messages as the application opens them: only http and https.
class WebAddress {
public:
    // Percent-escaped as UTF-8 bytes, leaving letters, digits, "-._~" and "!*'();:@&=+$,/?%#[]"
    // as they are, so existing escapes and a fragment stay.
    static QString percentEscaped(const QString& text);
    // The address trimmed of white space and line ends and percent-escaped as UTF-8, leaving
    // "!*'();:@&=+$,/?%#[]" as they are; an empty URL unless it is a valid http or https address.
    static QUrl loadableURL(const QString& address);
};

} // namespace platform
