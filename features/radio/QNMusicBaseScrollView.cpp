/*
 * Moves the strip to the shared player's current page, once at construction and again at each
 * change notice.
 */
#include "features/radio/QNMusicBaseScrollView.h"

#include "features/radio/QNMusicManager.h"
#include "platform/NotificationCenter.h"

QNMusicBaseScrollView::QNMusicBaseScrollView(QWidget* parent, const QRect& frame)
    : platform::ScrollView(parent)
{
    // The frame is set first because updateStates multiplies the page by the width: 320 and page 2
    // give 640.
    setGeometry(frame);
    updateStates();
    platform::NotificationCenter::defaultCenter().addObserver(
        QNMusicManager::ChangeNotification, this, [this](const platform::Notification&) { updateStates(); });
}

void QNMusicBaseScrollView::updateStates()
{
    const QNMusicManager& manager = QNMusicManager::sharedManager();
    if (manager.flag == 0)
        setContentOffset(QPointF(double(width()) * double(manager.currentPage), 0), false);
}
