/*
 * Shows the shared player's total length as text, set at construction and again at each change
 * notice while the player is in on-demand mode.
 */
#include "features/radio/QNMusicDetailBaseLabel.h"

#include "base/QNStringTools.h"
#include "features/radio/QNMusicManager.h"
#include "platform/NotificationCenter.h"
#include "platform/TextAttributes.h"

QNMusicDetailBaseLabel::QNMusicDetailBaseLabel(QWidget* parent)
    : platform::Label(parent)
{
    setFont(platform::systemFont(18));
    setAdjustsFontSizeToFitWidth(true);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("color: #f97070; background: transparent;"));
    // The placeholder comes before updateStates: in on-demand mode that call replaces it at once,
    // and in live mode it stays.
    setText(QStringLiteral("00:00"));
    updateStates();
    platform::NotificationCenter::defaultCenter().addObserver(
        QNMusicManager::ChangeNotification, this, [this](const platform::Notification&) { updateStates(); });
}

void QNMusicDetailBaseLabel::updateStates()
{
    const QNMusicManager& manager = QNMusicManager::sharedManager();
    if (manager.flag != 0)
        setText(QNStringTools::playerDurationText(manager.duration()));
}
