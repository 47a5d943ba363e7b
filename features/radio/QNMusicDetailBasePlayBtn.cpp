/*
 * Keeps a play or pause image in step with the shared player and passes taps on to it. The two
 * directions are separate: clicked acts on the player, and updateStates draws what the player
 * reports.
 */
#include "features/radio/QNMusicDetailBasePlayBtn.h"

#include "base/QNImageExtension.h"
#include "features/radio/QNMusicManager.h"
#include "platform/NotificationCenter.h"

QNMusicDetailBasePlayBtn::QNMusicDetailBasePlayBtn(QWidget* parent)
    : platform::Button(parent)
{
    connect(this, &QAbstractButton::clicked, this, &QNMusicDetailBasePlayBtn::clicked);
    updateStates();
    platform::NotificationCenter::defaultCenter().addObserver(
        QNMusicManager::ChangeNotification, this, [this](const platform::Notification&) { updateStates(); });
}

void QNMusicDetailBasePlayBtn::updateStates()
{
    const QNMusicManager& manager = QNMusicManager::sharedManager();
    if (manager.flag == 0)
        return;
    const QString name = manager.isPlay ? QStringLiteral("icon_zanting") : QStringLiteral("icon_bofang");
    // The highlighted image has the same name with a suffix, as in icon_zanting_press, so both are
    // set together.
    setImage(QNImageExtension::imageWithName(name), platform::ControlState::Normal);
    setImage(QNImageExtension::imageWithName(name + QStringLiteral("_press")), platform::ControlState::Highlighted);
}

void QNMusicDetailBasePlayBtn::clicked()
{
    QNMusicManager& manager = QNMusicManager::sharedManager();
    // No image is changed here; it follows with the next change notice.
    if (manager.isPlay)
        manager.pause();
    else
        manager.play();
}
