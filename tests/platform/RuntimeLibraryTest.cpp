#include "platform/RuntimeLibrary.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::RuntimeLibrary;

// A library opened on first use is complete only when it opened and every function was found;
// a missing library or function leaves the pointers null.
TEST(RuntimeLibrary, IsCompleteOnlyWithTheLibraryAndEveryFunction)
{
    using Cosine = double (*)(double);
    {
        RuntimeLibrary library(QStringLiteral("m"), 6);
        Cosine cosine = nullptr;
        library.resolve(cosine, "cos");
        ASSERT_TRUE(library.isComplete("test"));
        EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
        Cosine missing = reinterpret_cast<Cosine>(1);
        library.resolve(missing, "citymedia_no_such_function");
        EXPECT_EQ(missing, nullptr);
        EXPECT_FALSE(library.isComplete("test"));
    }
    RuntimeLibrary absent(QStringLiteral("citymedia-no-such-library"), 1);
    Cosine cosine = reinterpret_cast<Cosine>(1);
    absent.resolve(cosine, "cos");
    EXPECT_EQ(cosine, nullptr);
    EXPECT_FALSE(absent.isComplete("test"));
}
