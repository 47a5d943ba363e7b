#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// Addresses from servers and push messages as the application opens them: only http and https.
class WebAddress {
public:
    // The address trimmed of white space and line ends and percent-escaped as UTF-8, leaving
    // "!*'();:@&=+$,/?%#[]" as they are; an empty URL unless it is a valid http or https address.
    static QUrl loadableURL(const QString& address);
};

} // namespace platform
