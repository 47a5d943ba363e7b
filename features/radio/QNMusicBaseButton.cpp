/*
 * Draws the small play or pause images from the shared music manager's state, when made and on
 * each change notice, as an indicator that takes no mouse input.
 */
#include "features/radio/QNMusicBaseButton.h"

#include "base/QNImageExtension.h"
#include "features/radio/QNMusicManager.h"
#include "platform/NotificationCenter.h"

QNMusicBaseButton::QNMusicBaseButton(QWidget* parent)
    : platform::Button(parent)
{
    // Presses go on to the widget beneath, which has to handle the tap itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    updateStates();
    platform::NotificationCenter::defaultCenter().addObserver(
        QNMusicManager::ChangeNotification, this, [this](const platform::Notification&) { updateStates(); });
}

void QNMusicBaseButton::updateStates()
{
    const QNMusicManager& manager = QNMusicManager::sharedManager();
    // isPlay alone is not enough: with flag 1 the play images stay even while it is true.
    const QString name =
        manager.flag != 1 && manager.isPlay ? QStringLiteral("yinpingzhanting") : QStringLiteral("yinpingbofang");
    setImage(QNImageExtension::imageWithName(name + QStringLiteral("_normal")), platform::ControlState::Normal);
    setImage(QNImageExtension::imageWithName(name + QStringLiteral("_pressed")), platform::ControlState::Highlighted);
}
