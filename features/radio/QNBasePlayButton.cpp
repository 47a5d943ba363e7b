/*
 * Redraws a button from each play state notice and then passes the state to its delegate, so that
 * a dial holding the button learns of taps made elsewhere.
 */
#include "features/radio/QNBasePlayButton.h"

#include "base/QNImageExtension.h"
#include "platform/NotificationCenter.h"
#include "platform/ObjectRegistry.h"

PLATFORM_REGISTER_OBJECT(QNBasePlayButton)

void QNBasePlayButton::setImagePair(platform::Button& button, const QString& name)
{
    button.setImage(QNImageExtension::imageWithName(name + QStringLiteral("_normal")), platform::ControlState::Normal);
    button.setImage(QNImageExtension::imageWithName(name + QStringLiteral("_pressed")),
                    platform::ControlState::Highlighted);
}

QNBasePlayButton::QNBasePlayButton(const QRect& frame, QWidget* parent)
    : platform::Button(parent)
{
    setGeometry(frame);
    setImagePair(*this, QStringLiteral("yinpingbofang"));
    // The state travels as text, and toBool reads "0" as false and "1" as true.
    platform::NotificationCenter::defaultCenter().addObserver(
        Notification, this, [this](const platform::Notification& n) { playStateChanged(n.object.toBool()); });
}

void QNBasePlayButton::playStateChanged(bool playing)
{
    // The flag is read at each notice, so a change made by setFlag shows only from the next one
    // on.
    if (m_flag == 1)
        setImagePair(*this, playing ? QStringLiteral("button_pause") : QStringLiteral("button_play"));
    else
        setImagePair(*this, playing ? QStringLiteral("yinpingzhanting") : QStringLiteral("yinpingbofang"));
    // The images are set first, so the delegate finds the button already drawn in the new state.
    if (QNBasePlayButtonDelegate* d = delegate())
        d->basePlayButton(playing);
}
