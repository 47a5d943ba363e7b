/*
 * Ties the slider to the shared player both ways: change notices move the thumb, and a moved thumb
 * seeks.
 */
#include "features/radio/QNMusicDetailBaseSlider.h"

#include "base/QNImageExtension.h"
#include "features/radio/QNMusicManager.h"
#include "platform/NotificationCenter.h"

QNMusicDetailBaseSlider::QNMusicDetailBaseSlider(QWidget* parent)
    : platform::Slider(parent)
{
    setMaximumTrackTintColor(QColor(128, 128, 128));
    setMinimumTrackTintColor(QColor(0xf9, 0x70, 0x70));
    setThumbImage(QNImageExtension::imageWithName(QStringLiteral("icon_playpot")));
    connect(this, &platform::Slider::valueChanged, this, &QNMusicDetailBaseSlider::valueChanged);
    updateStates();
    platform::NotificationCenter::defaultCenter().addObserver(
        QNMusicManager::ChangeNotification, this, [this](const platform::Notification&) { updateStates(); });
}

void QNMusicDetailBaseSlider::updateStates()
{
    const QNMusicManager& manager = QNMusicManager::sharedManager();
    if (manager.flag == 0)
        return;
    const float duration = manager.duration();
    // Position 30 of 120 gives 0.25. The test for a length below 1 also keeps a zero length, as
    // before an item is loaded, out of the division.
    setValue(duration < 1 ? 0.0f : manager.currentPlaybackTime() / duration);
}

void QNMusicDetailBaseSlider::valueChanged()
{
    // The value handed over is the fraction, not seconds.
    QNMusicManager::sharedManager().changeCurrentPlaybackTime(value());
}
