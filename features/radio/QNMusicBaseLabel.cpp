/*
 * Copies the shared player's current channel name into the title, once at construction and again
 * at each change notice.
 */
#include "features/radio/QNMusicBaseLabel.h"

#include "features/radio/QNMusicManager.h"
#include "platform/NotificationCenter.h"

QNMusicBaseLabel::QNMusicBaseLabel(QWidget* parent)
    : platform::Button(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    updateStates();
    platform::NotificationCenter::defaultCenter().addObserver(
        QNMusicManager::ChangeNotification, this, [this](const platform::Notification&) { updateStates(); });
}

void QNMusicBaseLabel::updateStates()
{
    const QNMusicManager& manager = QNMusicManager::sharedManager();
    // currentMusic is an optional, so it is tested before the name is read.
    if (manager.flag == 0 && manager.currentMusic)
        setTitle(manager.currentMusic->channel_name.text());
}
