#pragma once

#include "features/radio/QNMusicManager.h"
#include "tests/services/station/support/StationTestSupport.h"
#include "tests/support/ScriptedPlayerBackend.h"
#include "tools/standin/StationApiStandIn.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

namespace platform {
class Window;
}

namespace radiotest {

QNMusicModel channelItem(const QString& id, const QString& name, const QString& live);

// The shared player over a scripted movie player, emptied before and after each test, on a
// phone screen of the given width.
class ScriptedRadio : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void setScreenWidth(int width);
    // Three live channels 101, 102, 103, the first current.
    void loadChannels();
    // The scripted player reports the current address loaded (prepared to play).
    void loaded();

    QNMusicManager& manager = QNMusicManager::sharedManager();
    testsupport::ScriptedPlayerBackend* backend = nullptr;

private:
    QByteArray m_screen;
};

// As ScriptedRadio, with a loopback station whose live radio actions are the stand-in's.
class RadioStation : public ScriptedRadio {
protected:
    void SetUp() override;
    void TearDown() override;
    // Requests the station received for a module path ("audio/live_detail").
    QList<standin::HttpRequest> requestsTo(const QString& modulePath) const;
    // The texts of the hints shown on the window.
    static QStringList hintTexts(platform::Window* window);

    stationtest::StationFixture station;
    standin::StationApiStandIn* api = nullptr;
};

} // namespace radiotest
