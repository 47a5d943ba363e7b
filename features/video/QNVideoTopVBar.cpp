/*
 * Shows a translucent bar with a back arrow and reports a tap to its delegate, if one is set. The
 * tap area is much larger than the arrow, which lets clicks through to it.
 */
#include "features/video/QNVideoTopVBar.h"

#include "base/QNImageExtension.h"
#include "platform/Button.h"
#include "platform/ViewColors.h"

QNVideoTopVBar::QNVideoTopVBar(const QRect& frame, QWidget* parent)
    : platform::View(parent)
    , m_backControl(new platform::Button(this))
    , m_backBtn(new platform::Button(this))
{
    platform::ViewColors::setBackgroundColor(this, QColor(3, 3, 3, 153));
    m_backBtn->setImage(QNImageExtension::imageRotatedByDegrees(
        QNImageExtension::imageWithName(QStringLiteral("titlebar_icon_back_normal")), 90));
    m_backBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_backControl, &QAbstractButton::clicked, this, &QNVideoTopVBar::clicked);
    setGeometry(frame);
}

void QNVideoTopVBar::clicked()
{
    if (QNVideoTopVBarDelegate* d = delegate())
        d->videoTopVBar(this);
}

void QNVideoTopVBar::layoutSubviews()
{
    const double w = width();
    m_backControl->setGeometry(0, 20, width(), 60);
    // Centres the arrow: in a bar 320 wide it starts at (320 - 24) / 2 = 148.
    m_backBtn->setGeometry(QRectF((w - 24) / 2, 20, 24, 24).toRect());
}
