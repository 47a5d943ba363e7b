/*
 * Puts a scripted backend under the movie players for the length of a test, records what a
 * player's view shows, and builds sections of numbered records. The player helpers work through
 * process-wide state or a signal connection, so their lifetime decides what they cover: a
 * ScriptedPlayers must exist before the players it is meant to affect.
 */
#include "tests/features/video/VideoTestSupport.h"

#include "features/video/QNVidelShortView.h"
#include "features/video/QNVideoPlayTool.h"
#include "platform/MoviePlayer.h"
#include "platform/MoviePlayerView.h"
#include "services/station/QNVidelCategoryModel.h"
#include "services/station/QNVidelShortModel.h"
#include "services/station/QNVidelVod_recomModel.h"
#include "services/station/QNVideoBroadcast_recomModel.h"
#include "tests/support/ScriptedPlayerBackend.h"

namespace videotest {

ScriptedPlayers::ScriptedPlayers()
{
    platform::MoviePlayer::setDefaultBackendFactory(
        [] { return std::make_unique<testsupport::ScriptedPlayerBackend>(); });
}

ScriptedPlayers::~ScriptedPlayers()
{
    platform::MoviePlayer::setDefaultBackendFactory({});
    QNVidelShortView::reset();
    // Asked first, so sharedInstance() is not called when there is no player to delete.
    if (QNVideoPlayTool::hasPlayer())
        delete QNVideoPlayTool::sharedInstance(); // the slot is empty again
}

namespace {

template <typename Model>
void appendNumbered(QNVideoGroupModel& group, int n)
{
    for (int i = 0; i < n; ++i) {
        auto child = std::make_shared<Model>();
        child->index = i;
        group.append(child);
    }
}

} // namespace

ShownFrames::ShownFrames(platform::MoviePlayer* player)
{
    // m_watch is the context object: its destruction cuts the connection, so the lambda cannot run
    // on a dead recorder.
    QObject::connect(player->view(), &platform::MoviePlayerView::frameChanged, &m_watch, [this, player] {
        const QImage frame = player->view()->currentFrame();
        // Compared with the last picture alone: A, A, B, A is kept as A, B, A.
        if (frames.isEmpty() || frames.last() != frame)
            frames << frame;
    });
}

std::shared_ptr<QNVideoGroupModel> section(int type, int n)
{
    auto group = std::make_shared<QNVideoGroupModel>();
    group->type = type;
    group->group_name = QStringLiteral("分组");
    switch (type) {
    case 0: appendNumbered<QNVideoBroadcast_recomModel>(*group, n); break;
    case 1: appendNumbered<QNVidelVod_recomModel>(*group, n); break;
    case 2: appendNumbered<QNVidelShortModel>(*group, n); break;
    case 3: appendNumbered<QNVidelCategoryModel>(*group, n); break;
    // Other types keep their number but hold the records of type 0.
    default: appendNumbered<QNVideoBroadcast_recomModel>(*group, n); break;
    }
    return group;
}

} // namespace videotest
