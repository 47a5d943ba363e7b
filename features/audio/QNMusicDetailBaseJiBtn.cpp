/*
 * Shows one episode of the shared player's list and plays it on a tap. The player holds the state:
 * a tap writes the tag into currentPageTemp, and on a change notification each button compares its
 * own tag with that value, so the buttons need no knowledge of one another.
 */
#include "features/audio/QNMusicDetailBaseJiBtn.h"

#include "features/radio/QNMusicManager.h"
#include "platform/NotificationCenter.h"
#include "platform/TextAttributes.h"
#include "platform/ViewTag.h"

QNMusicDetailBaseJiBtn::QNMusicDetailBaseJiBtn(QWidget* parent)
    : platform::Button(parent)
{
    setTitleFont(platform::systemFont(18));
    setCornerRadius(2);
    setBorder(0.5, QColor(0xce, 0xce, 0xce));
    setTitleColor(QColor(0x99, 0x99, 0x99));
    setTitleColor(QColor(0xe5, 0xe5, 0xe5), platform::ControlState::Highlighted);
    setBackgroundColor(Qt::white);
    connect(this, &QAbstractButton::clicked, this, &QNMusicDetailBaseJiBtn::clicked);
    platform::NotificationCenter::defaultCenter().addObserver(QNMusicManager::ChangeNotification, this,
                                                              [this](const platform::Notification&) { redraw(); });
}

QNMusicDetailBaseJiBtn::~QNMusicDetailBaseJiBtn()
{
    // The observer's lambda captures this, so it must be gone before the button is.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

int QNMusicDetailBaseJiBtn::tag() const
{
    return platform::ViewTag::tag(this);
}

void QNMusicDetailBaseJiBtn::setTag(int tag)
{
    // The redraw has to follow the new tag, because the current mark is decided by comparing it;
    // tag 0 reads "1".
    platform::ViewTag::setTag(this, tag);
    setTitle(QString::number(tag + 1));
    redraw();
}

void QNMusicDetailBaseJiBtn::redraw()
{
    const QNMusicManager& manager = QNMusicManager::sharedManager();
    // Leaving here keeps m_current as well as the colours, so isCurrent() still gives the last
    // on-demand result.
    if (manager.flag == 0)
        return;
    m_current = manager.currentPageTemp == tag();
    setTitleColor(m_current ? QColor(Qt::white) : QColor(0x99, 0x99, 0x99));
    setTitleColor(m_current ? QColor(0xe0, 0x64, 0x64) : QColor(0xe5, 0xe5, 0xe5), platform::ControlState::Highlighted);
    setBackgroundColor(m_current ? QColor(0xf9, 0x70, 0x70) : QColor(Qt::white));
}

void QNMusicDetailBaseJiBtn::clicked()
{
    QNMusicManager& manager = QNMusicManager::sharedManager();
    // The index is set before one() runs, so a redraw during that call already finds this button
    // current.
    manager.currentPageTemp = tag();
    manager.isPlay = true;
    manager.one(tag());
}
