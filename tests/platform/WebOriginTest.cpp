/*
 * Checks that scheme, host and port make up an origin, and that addresses without them give opaque
 * origins, which are unequal even to themselves.
 */
#include "platform/WebOrigin.h"

#include <gtest/gtest.h>

TEST(WebOrigin, SchemeHostAndPortWithDefaultPortsAndOpaqueOrigins)
{
    using platform::WebOrigin;
    // The host's case, the path and the query do not count, and a missing http port means 80.
    EXPECT_EQ(WebOrigin::fromUrl(QUrl("http://Host.Example/a?b")), WebOrigin::fromUrl(QUrl("http://host.example:80/")));
    EXPECT_EQ(WebOrigin::fromUrl(QUrl("https://h/")).port(), 443);
    EXPECT_NE(WebOrigin::fromUrl(QUrl("http://h:8080/")), WebOrigin::fromUrl(QUrl("http://h/")));
    // Both sides have host h and port 443, so the scheme alone separates them.
    EXPECT_NE(WebOrigin::fromUrl(QUrl("https://h/")), WebOrigin::fromUrl(QUrl("http://h:443/")));
    EXPECT_EQ(WebOrigin::fromUrl(QUrl("http://h:8080/x")).toString(), QStringLiteral("http://h:8080"));
    EXPECT_EQ(WebOrigin::fromSerialized(QStringLiteral("http://h:8080")), WebOrigin::fromUrl(QUrl("http://h:8080/")));
    for (const char* opaque : {"data:text/html,x", "about:blank", "file:///etc/passwd", "api:{}", ""}) {
        const WebOrigin origin = WebOrigin::fromUrl(QUrl(QString::fromLatin1(opaque)));
        EXPECT_TRUE(origin.isOpaque()) << opaque;
        EXPECT_NE(origin, origin) << "an opaque origin equals nothing";
        EXPECT_EQ(origin.toString(), QStringLiteral("null"));
    }
    EXPECT_TRUE(WebOrigin::fromSerialized(QStringLiteral("null")).isOpaque());
}
