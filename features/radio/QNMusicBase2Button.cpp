/*
 * Draws the large play or pause images from the shared music manager's state, once when made and
 * again on each change notice.
 */
#include "features/radio/QNMusicBase2Button.h"

#include "base/QNImageExtension.h"
#include "features/radio/QNMusicManager.h"
#include "platform/NotificationCenter.h"

QNMusicBase2Button::QNMusicBase2Button(QWidget* parent)
    : platform::Button(parent)
{
    // Notices tell only of later changes, so the state at creation has to be read here.
    updateStates();
    platform::NotificationCenter::defaultCenter().addObserver(
        QNMusicManager::ChangeNotification, this, [this](const platform::Notification&) { updateStates(); });
}

void QNMusicBase2Button::updateStates()
{
    const QNMusicManager& manager = QNMusicManager::sharedManager();
    // Both conditions must hold for pause: flag 1 with isPlay true still gives "button_play".
    const QString name =
        manager.flag != 1 && manager.isPlay ? QStringLiteral("button_pause") : QStringLiteral("button_play");
    setImage(QNImageExtension::imageWithName(name + QStringLiteral("_normal")), platform::ControlState::Normal);
    setImage(QNImageExtension::imageWithName(name + QStringLiteral("_pressed")), platform::ControlState::Highlighted);
}
