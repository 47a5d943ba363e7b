/*
 * Checks that starting the navigation service reports its result later, from the event loop,
 * exactly once per call, and that an empty key ends in an error rather than a started service.
 */
#include "platform/NavigationService.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(NavigationService, StartCallsExactlyOneCallbackAndFailsWithoutAKey)
{
    // The service is shared, so the empty-key pass also shows that the earlier successful start
    // does not linger.
    for (const QString& key : {QStringLiteral("Ab3dE6gH9jK2mN5pQ8sT1vW4"), QString()}) {
        SCOPED_TRACE(key.toStdString());
        NavigationService& navigation = NavigationService::shared();
        navigation.initWithKey(key);
        int successes = 0;
        QList<Error> failures;
        navigation.startAsync([&] { ++successes; }, [&](const Error& e) { failures.append(e); });
        // Nothing may arrive from inside startAsync itself.
        EXPECT_EQ(successes + failures.size(), 0);
        testsupport::runEventLoop(20);
        EXPECT_EQ(successes + failures.size(), 1);
        EXPECT_EQ(navigation.isStarted(), !key.isEmpty());
        if (key.isEmpty()) {
            ASSERT_EQ(failures.size(), 1);
            EXPECT_EQ(failures[0].domain, NavigationService::ErrorDomain);
            EXPECT_TRUE(failures[0].description.contains(QStringLiteral("not available")));
        }
    }
}
