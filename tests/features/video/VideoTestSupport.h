#pragma once

#include "services/station/QNVideoGroupModel.h"
#include "tests/support/TestHelpers.h"

#include <QByteArray>
#include <memory>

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

// A home section of the type with n children numbered from 0 (of the record its type holds).
std::shared_ptr<QNVideoGroupModel> section(int type, int n);

} // namespace videotest
