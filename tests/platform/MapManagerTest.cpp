/*
 * Checks how MapManager takes a key: start() answers at once whether the key is well formed, and
 * the delegate hears the result later from the event loop, as a null Error on success. The
 * background state is static, so it belongs to no single instance.
 */
#include "platform/MapManager.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
struct PermissionDelegate : MapManager::Delegate {
    QList<Error> states;
    void didGetPermissionState(const Error& error) override { states.append(error); }
};
} // namespace

TEST(MapManager, StartsOnlyWithAWellFormedKeyAndTellsTheDelegateOnTheMainLoop)
{
    struct Case {
        const char* key;
        bool started;
    };
    for (const Case& c : {Case{"Ab3dE6gH9jK2mN5pQ8sT1vW4", true}, Case{"k", true}, Case{"", false},
                          Case{"Ab3d E6gH", false}, Case{"key-with-dash", false}, Case{"ключ", false}}) {
        SCOPED_TRACE(c.key);
        MapManager manager;
        PermissionDelegate delegate;
        EXPECT_EQ(manager.start(QString::fromUtf8(c.key), &delegate), c.started);
        EXPECT_EQ(manager.isStarted(), c.started);
        // Nothing may reach the delegate from inside start(); its one call comes while waitUntil()
        // runs the loop.
        EXPECT_TRUE(delegate.states.isEmpty());
        ASSERT_TRUE(testsupport::waitUntil([&] { return delegate.states.size() == 1; }));
        EXPECT_EQ(delegate.states[0].isNull(), c.started);
    }
    EXPECT_TRUE(MapManager().start(QStringLiteral("abc123"), nullptr));

    MapManager::enterBackground();
    EXPECT_TRUE(MapManager::isInBackground());
    MapManager::enterForeground();
    EXPECT_FALSE(MapManager::isInBackground());
}
