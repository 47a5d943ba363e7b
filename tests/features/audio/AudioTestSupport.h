#pragma once

#include "features/radio/QNMusicManager.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/services/station/support/StationTestSupport.h"
#include "tests/support/TestHelpers.h"
#include "tools/standin/AudioVodApiStandIn.h"
#include "tools/standin/StationApiStandIn.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace testsupport {
class ScriptedPlayerBackend;
}

namespace audiotest {

// The on-demand audio pages over a loopback station with the stand-in's programmes, favourites,
// comments and short recordings, in a window of 375 points holding a navigation controller; the
// shared player on a scripted backend (or the real one), nobody logged in.
class AudioStation : public ::testing::Test {
protected:
    AudioStation();
    void SetUp() override;
    void TearDown() override;
    // User 7, whose password the station knows.
    static void logIn();
    // The shared player plays for real from now on.
    void realPlayer();
    QList<standin::HttpRequest> requestsTo(const QString& modulePath) const;
    // The form field of each request to the path, in order.
    QStringList sent(const QString& modulePath, const QString& field) const;
    QStringList hints() const;
    // The stand-in's media address of a file under "/media/".
    QString media(const QString& file) const;

    testsupport::ScreenWidth screen;
    stationtest::StationFixture station;
    standin::StationApiStandIn* api = nullptr;
    standin::AudioVodApiStandIn* vod = nullptr;
    featuretest::NavigationWindow shown;
    platform::NavigationController* navigation = shown.navigation;
    QNMusicManager& manager = QNMusicManager::sharedManager();
    testsupport::ScriptedPlayerBackend* backend = nullptr;
};

} // namespace audiotest
