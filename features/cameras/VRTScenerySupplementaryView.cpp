/*
 * Paints a grey band and keeps its title 14 points from the left.
 */
#include "features/cameras/VRTScenerySupplementaryView.h"

#include "platform/Label.h"
#include "platform/ViewColors.h"

VRTScenerySupplementaryView::VRTScenerySupplementaryView(const QString& reuseIdentifier, QWidget* parent)
    : platform::CollectionReusableView(reuseIdentifier, parent)
{
    platform::ViewColors::setBackgroundColor(this, QColor(0xEC, 0xEC, 0xEC));
    m_titleLabel = platform::Label::withFont(this, QRect(14, 0, 200, Height), 16, QColor(0xB5, 0xB5, 0xB5));
}

void VRTScenerySupplementaryView::resizeEvent(QResizeEvent* event)
{
    platform::CollectionReusableView::resizeEvent(event);
    // The label takes the header's current height but stays 200 wide, so a longer title does not
    // gain room on a wide screen.
    m_titleLabel->setGeometry(14, 0, 200, height());
}
