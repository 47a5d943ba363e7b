#pragma once

#include "features/radio/QNAudioTools.h"
#include "platform/MoviePlayer.h"
#include "tests/support/ScriptedPlayerBackend.h"

namespace radiotest {

// The sound tool's player on a fresh scripted backend (the player is made first when the tool
// has none yet); the backend belongs to the player.
inline testsupport::ScriptedPlayerBackend* scriptSoundTool()
{
    QNAudioTools& tools = QNAudioTools::sharedAudioTools();
    if (!tools.player()) {
        platform::MoviePlayer::setDefaultBackendFactory(
            [] { return std::make_unique<testsupport::ScriptedPlayerBackend>(); });
        tools.playWithUrl2(QStringLiteral("http://127.0.0.1:9/made.m3u8"));
        platform::MoviePlayer::setDefaultBackendFactory({});
    }
    auto backend = std::make_unique<testsupport::ScriptedPlayerBackend>();
    testsupport::ScriptedPlayerBackend* scripted = backend.get();
    tools.player()->setBackend(std::move(backend));
    return scripted;
}

} // namespace radiotest
