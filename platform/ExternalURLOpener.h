#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// Addresses handed to other applications of the desktop (the phone's "can open" / "open"):
// an address can be opened when a desktop application declares its scheme
// ("x-scheme-handler/<scheme>" in a desktop entry or an association of mimeapps.list in the
// XDG folders); opening goes through Qt's desktop services, so a handler set there (tests)
// receives it. Nothing is started for an address that no application declares.
class ExternalURLOpener {
public:
    static bool canOpenURL(const QUrl& url);
    static bool openURL(const QUrl& url);
    // openURL, and when the address cannot be opened here the user reads unavailableTip in a
    // tip over the key window.
    static bool openURL(const QUrl& url, const QString& unavailableTip);
};

} // namespace platform
