/*
 * Passes D-Bus calls and property reads of the player interface on to a RemoteCommandCenter. The
 * getters ask the centre afresh on each read and keep no copy; the slots turn a call into one
 * RemoteControlEvent and send it there. PlayPause() first reads the playback status to choose
 * between two events.
 */
#include "platform/MprisPlayerAdaptor.h"

#include "platform/RemoteCommandCenter.h"

namespace platform {

MprisPlayerAdaptor::MprisPlayerAdaptor(RemoteCommandCenter* center)
    : QDBusAbstractAdaptor(center)
    , m_center(center)
{
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return m_center->playbackStatusText();
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    return m_center->metadata();
}

qlonglong MprisPlayerAdaptor::position() const
{
    return m_center->position();
}

void MprisPlayerAdaptor::Play()
{
    m_center->send(RemoteControlEvent::Play);
}
void MprisPlayerAdaptor::Pause()
{
    m_center->send(RemoteControlEvent::Pause);
}
// Decides from the centre's status at the time of the call, keeping no toggle of its own.
void MprisPlayerAdaptor::PlayPause()
{
    // The media key: pause what plays, play what does not.
    m_center->send(m_center->playbackStatus() == RemoteCommandCenter::Playing ? RemoteControlEvent::Pause
                                                                              : RemoteControlEvent::Play);
}
void MprisPlayerAdaptor::Stop()
{
    m_center->send(RemoteControlEvent::Stop);
}
void MprisPlayerAdaptor::Next()
{
    m_center->send(RemoteControlEvent::NextTrack);
}
void MprisPlayerAdaptor::Previous()
{
    m_center->send(RemoteControlEvent::PreviousTrack);
}

} // namespace platform
