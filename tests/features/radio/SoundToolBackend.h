#pragma once

#include "features/radio/QNAudioTools.h"
#include "platform/MoviePlayer.h"
#include "tests/support/ScriptedPlayerBackend.h"

namespace radiotest {

// The sound tool's player on a fresh scripted backend while this lives (the player is made first
// when the tool has none yet), on Qt Multimedia again afterwards.
class ScriptedSoundTool {
public:
    ScriptedSoundTool()
    {
        QNAudioTools& tools = QNAudioTools::sharedAudioTools();
        if (!tools.player()) {
            platform::MoviePlayer::setDefaultBackendFactory(
                [] { return std::make_unique<testsupport::ScriptedPlayerBackend>(); });
            tools.playWithUrl2(QStringLiteral("http://127.0.0.1:9/made.m3u8"));
            platform::MoviePlayer::setDefaultBackendFactory({});
        }
        auto made = std::make_unique<testsupport::ScriptedPlayerBackend>();
        backend = made.get();
        tools.player()->setBackend(std::move(made));
    }
    ~ScriptedSoundTool()
    {
        QNAudioTools::sharedAudioTools().player()->setBackend(platform::MoviePlayer::makeMediaBackend());
    }
    ScriptedSoundTool(const ScriptedSoundTool&) = delete;
    ScriptedSoundTool& operator=(const ScriptedSoundTool&) = delete;

    testsupport::ScriptedPlayerBackend* backend = nullptr;
};

} // namespace radiotest
