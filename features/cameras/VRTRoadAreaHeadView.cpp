/*
 * Draws a section header and reports taps on it without acting on them itself. A click goes
 * through doSelected to the delegate, which is expected to call toggleOpen and then refresh the
 * rows that depend on the open flag.
 */
#include "features/cameras/VRTRoadAreaHeadView.h"

#include "base/GWImageService.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "services/camera/VRTAction.h"

#include <QLabel>

VRTRoadAreaHeadView::VRTRoadAreaHeadView(const QRect& frame, const VRTAction& lumoraLandscape, QWidget* parent)
    : QWidget(parent)
{
    setGeometry(frame);
    platform::ViewColors::setBackgroundColor(this, QColor(248, 248, 248));

    m_imageButton = new platform::Button(this);
    m_imageButton->setGeometry(14, 20, 12, 12);
    m_imageButton->setBackgroundImage(GWImageService::imageNamedInBundle(QStringLiteral("RoadImage_downRoadList"),
                                                                         QStringLiteral("VRTRoadViewImage")));

    m_titleLabel = platform::Label::withFont(this, QRect(32, 8, 240, 30), 16, QColor::fromRgbF(0.404f, 0.404f, 0.404f));
    m_titleLabel->setText(lumoraLandscape.actionName);

    // Created after the arrow and the title, so it lies above them and receives their clicks too.
    // The frame is reused in the header's own coordinates, which fits a frame whose origin is 0,
    // 0.
    m_backBtn = new platform::Button(this);
    m_backBtn->setGeometry(frame);
    connect(m_backBtn, &QAbstractButton::clicked, this, [this] { doSelected(); });

    auto* bottomLine = new QLabel(this);
    // Top 54 and height 1 put the line on the last row of the 55-point header.
    bottomLine->setGeometry(0, 54, platform::Screen::mainScreen().width(), 1);
    platform::ViewColors::setBackgroundColor(bottomLine, QColor(236, 236, 236));
}

void VRTRoadAreaHeadView::toggleOpen()
{
    // The flag flips first because the picture is chosen from its new value.
    m_open = !m_open;
    m_imageButton->setBackgroundImage(GWImageService::imageNamedInBundle(
        m_open ? QStringLiteral("RoadImage_upRoadList") : QStringLiteral("RoadImage_downRoadList"),
        QStringLiteral("VRTRoadViewImage")));
}

void VRTRoadAreaHeadView::doSelected()
{
    if (AreaViewDelegate* owner = delegate())
        owner->selectedWith(this);
}
