#pragma once

#include "features/account/ZRLoginViewController.h"
#include "platform/Clock.h"
#include "platform/ManualClock.h"
#include "platform/Storyboard.h"
#include "tests/features/FeatureStandIn.h"

#include <gtest/gtest.h>

// A page test of the account pages: the stand-in servers, a key window with a navigation
// controller, and a manual clock, so that tips stay until the test moves the time on.
class AccountPageTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Clock::setCurrent(&clock); }
    void TearDown() override { platform::Clock::setCurrent(nullptr); }

    template <typename Page>
    Page* scene(const QString& storyboard, const QString& identifier)
    {
        auto board = platform::Storyboard::storyboardWithName(storyboard);
        return board ? qobject_cast<Page*>(board->instantiateViewControllerWithIdentifier(identifier)) : nullptr;
    }
    QStringList tips() const { return featuretest::tipTexts(&window.window); }
    bool waitForTip(const QString& text) const { return featuretest::waitForTip(&window.window, text); }
    // Lets the shown tips go.
    void clearTips()
    {
        clock.advance(3000);
        testsupport::processEvents();
    }

    static inline const QString LoginPath =
        QStringLiteral("/civra-api-client-major/kqpe/civra/service/personalcenter/mobilelogin/encryptlogin");

    platform::ManualClock clock;
    featuretest::StandInServers servers;
    featuretest::NavigationWindow window;
};
