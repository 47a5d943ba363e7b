#pragma once

#include <QUrl>

namespace platform {

// Addresses handed to other applications of the desktop (the phone's "can open" / "open"):
// an address can be opened when a desktop application declares its scheme
// ("x-scheme-handler/<scheme>" in a desktop entry or an association of mimeapps.list in the
// XDG folders); opening goes through Qt's desktop services, so a handler set there (tests)
// receives it.
class ExternalURLOpener {
public:
    static bool canOpenURL(const QUrl& url);
    static bool openURL(const QUrl& url);
};

} // namespace platform
