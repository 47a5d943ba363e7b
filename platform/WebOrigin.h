#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// Where a web document comes from: scheme, host and port (the scheme's default port when the
// address names none). Documents without a network address (data:, sandboxed frames, file:,
// about:blank with content of unknown source) have an opaque origin, which equals no other.
class WebOrigin {
public:
    // Opaque.
    WebOrigin() = default;
    WebOrigin(const QString& scheme, const QString& host, int port);

    // The origin of an http, https, ws or wss address; any other address gives an opaque one.
    static WebOrigin fromUrl(const QUrl& url);
    // A serialised origin ("scheme://host[:port]"); "null", an empty text or anything else that
    // is no such origin gives an opaque one.
    static WebOrigin fromSerialized(const QString& text);

    bool isOpaque() const { return m_scheme.isEmpty(); }
    QString scheme() const { return m_scheme; }
    QString host() const { return m_host; }
    int port() const { return m_port; }

    // As documents see it (self.origin): "null" when opaque, the port left out when it is the
    // scheme's default.
    QString toString() const;

    // Opaque origins are equal to none, not even to themselves.
    bool operator==(const WebOrigin& other) const;
    bool operator!=(const WebOrigin& other) const { return !(*this == other); }

    // The scheme's default port, -1 for schemes without a network address.
    static int defaultPort(const QString& scheme);

private:
    QString m_scheme; // lower case, empty when opaque
    QString m_host;   // lower case
    int m_port = -1;
};

} // namespace platform
