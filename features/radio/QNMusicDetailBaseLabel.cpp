#include "features/radio/QNMusicDetailBaseLabel.h"

#include "features/radio/QNMusicManager.h"
#include "platform/NotificationCenter.h"
#include "platform/TextAttributes.h"

QNMusicDetailBaseLabel::QNMusicDetailBaseLabel(QWidget* parent)
    : QLabel(parent)
{
    setFont(platform::systemFont(18));
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("color: #f97070; background: transparent;"));
    setText(QStringLiteral("00:00"));
    updateStates();
    platform::NotificationCenter::defaultCenter().addObserver(
        QNMusicManager::ChangeNotification, this, [this](const platform::Notification&) { updateStates(); });
}

void QNMusicDetailBaseLabel::updateStates()
{
    const QNMusicManager& manager = QNMusicManager::sharedManager();
    if (manager.flag != 0) {
        setText(lengthText(manager.duration()));
        fitFont();
    }
}

void QNMusicDetailBaseLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fitFont();
}

void QNMusicDetailBaseLabel::fitFont()
{
    int size = 18;
    while (size > 6 && width() > 0 && QFontMetrics(platform::systemFont(size)).horizontalAdvance(text()) > width())
        --size;
    setFont(platform::systemFont(size));
}

QString QNMusicDetailBaseLabel::lengthText(double duration)
{
    const qint64 s = duration > 0 ? qint64(duration) : 0;
    if (s > 3599)
        return QString::asprintf("%02lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
    return QString::asprintf("%02lld:%02lld", (s / 60) % 60, s % 60);
}
