/*
 * Holds one dictionary shared by the whole process and emits its change signal only when the new
 * contents differ.
 */
#include "platform/NowPlayingInfoCenter.h"

namespace platform {

NowPlayingInfoCenter& NowPlayingInfoCenter::defaultCenter()
{
    static NowPlayingInfoCenter* center = new NowPlayingInfoCenter;
    return *center;
}

void NowPlayingInfoCenter::setNowPlayingInfo(const QVariantMap& info)
{
    if (info == m_info)
        return;
    m_info = info;
    emit nowPlayingInfoChanged(m_info);
}

} // namespace platform
