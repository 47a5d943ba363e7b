/*
 * Stacks two 44-point buttons with a one-point gap at y 44 for the separator, 89 in all. The
 * resize comes first because addSeparator uses the width; no clicks are connected here.
 */
#include "features/traffic/ZRBroadcastZoomInOutView.h"

#include "base/GWImageService.h"
#include "platform/Button.h"

ZRBroadcastZoomInOutView::ZRBroadcastZoomInOutView(QWidget* parent)
    : ZRBroadcastPanelView(parent)
{
    resize(sizeHint());
    m_zoomInButton = new platform::Button(this);
    m_zoomInButton->setImage(GWImageService::imageNamed(QStringLiteral("Roadcondition_ZoomIn")));
    m_zoomInButton->setGeometry(0, 0, 44, 44);
    m_zoomOutButton = new platform::Button(this);
    m_zoomOutButton->setImage(GWImageService::imageNamed(QStringLiteral("Roadcondition_ZoomOut")));
    m_zoomOutButton->setGeometry(0, 45, 44, 44);
    addSeparator(44);
}
