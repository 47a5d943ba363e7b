/*
 * Keeps one movie player for the whole application, made on first use and replaced rather than
 * reused by reset and clean. Both retire the old player, so callers must fetch the pointer again
 * afterwards.
 */
#include "features/video/QNVideoPlayTool.h"

#include "platform/MoviePlayer.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

QPointer<platform::MoviePlayer>& videoPlayToolSlot()
{
    // A QPointer, so it reads null once the application has deleted the player.
    static QPointer<platform::MoviePlayer> slot;
    return slot;
}

platform::MoviePlayer* makeVideoPlayToolPlayer(double initialPlaybackTime)
{
    // The application owns the player, so it goes with the application.
    auto* player = new platform::MoviePlayer(QCoreApplication::instance());
    player->setScalingMode(platform::MoviePlayer::ScalingMode::AspectFill);
    player->view()->setAttribute(Qt::WA_TransparentForMouseEvents);
    player->setInitialPlaybackTime(initialPlaybackTime);
    return player;
}

// Stops the old player and drops it.
void retireVideoPlayToolPlayer(platform::MoviePlayer* player)
{
    if (!player)
        return;
    player->stop();
    player->deleteLater();
}

} // namespace

platform::MoviePlayer* QNVideoPlayTool::sharedInstance()
{
    QPointer<platform::MoviePlayer>& slot = videoPlayToolSlot();
    if (!slot)
        slot = makeVideoPlayToolPlayer(0);
    return slot;
}

platform::MoviePlayer* QNVideoPlayTool::reset()
{
    QPointer<platform::MoviePlayer>& slot = videoPlayToolSlot();
    // Read before the old player is stopped: at 95 seconds, the replacement gets 95 as its initial
    // time.
    const double position = slot ? slot->currentPlaybackTime() : 0;
    platform::MoviePlayer* old = slot;
    slot = makeVideoPlayToolPlayer(position);
    retireVideoPlayToolPlayer(old);
    return slot;
}

void QNVideoPlayTool::clean()
{
    QPointer<platform::MoviePlayer>& slot = videoPlayToolSlot();
    if (!slot)
        return;
    platform::MoviePlayer* old = slot;
    // The new player starts from 0, so hasPlayer stays true after a clean; an empty slot stays
    // empty.
    slot = makeVideoPlayToolPlayer(0);
    retireVideoPlayToolPlayer(old);
}

bool QNVideoPlayTool::hasPlayer()
{
    return !videoPlayToolSlot().isNull();
}
