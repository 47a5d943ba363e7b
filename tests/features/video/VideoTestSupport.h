#pragma once

#include "services/station/QNVideoGroupModel.h"
#include "tests/support/TestHelpers.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <memory>

namespace platform {
class MoviePlayer;
}

namespace videotest {

using ScreenWidth = testsupport::ScreenWidth;

// Players on a scripted backend for one test: players made meanwhile get one; afterwards the
// shared movie player and the short-video player are dropped, so the next test starts with
// neither (and real players again).
class ScriptedPlayers {
public:
    ScriptedPlayers();
    ~ScriptedPlayers();
    ScriptedPlayers(const ScriptedPlayers&) = delete;
    ScriptedPlayers& operator=(const ScriptedPlayers&) = delete;
};

// The distinct pictures a player's view shows, in the order shown, while this lives.
class ShownFrames {
public:
    explicit ShownFrames(platform::MoviePlayer* player);
    QList<QImage> frames;

private:
    QObject m_watch;
};

// A home section of the type with n children numbered from 0 (of the record its type holds).
std::shared_ptr<QNVideoGroupModel> section(int type, int n);

} // namespace videotest
