/*
 * Lays out the title bar and keeps its separate colour strip in step with it. The strip is a
 * sibling of the bar, so Qt does not move, hide or reparent it along with the bar; event() and
 * resizeEvent() do so through placeStrip().
 */
#include "feedback/RIVorizavuTitleView.h"

#include "feedback/RIVorizavuAppearance.h"
#include "feedback/RIVorizavuCommon.h"
#include "platform/Button.h"

#include <QEvent>
#include <QLabel>

namespace rivorizavutitleview {

void fill(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    // An invalid or fully transparent colour turns the filling off, so what lies behind shows
    // through.
    widget->setAutoFillBackground(color.isValid() && color.alpha() > 0);
}

} // namespace rivorizavutitleview

RIVorizavuTitleView::RIVorizavuTitleView(QWidget* parent)
    : QWidget(parent)
{
    resize(parent ? parent->width() : 320, Height);
    m_leftButton = new platform::Button(this);
    m_leftButton->setTitleFont(RIVorizavuCommon::getFontOfSize(14));
    m_leftButton->setTitleEdgeInsets({0, 7, 0, 0});
    m_titleView = new QLabel(this);
    m_titleView->setAlignment(Qt::AlignCenter);
    m_titleView->setFont(RIVorizavuCommon::getBoldFontOfSize(18));
    QPalette palette = m_titleView->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_titleView->setPalette(palette);
    m_rightButton = new platform::Button(this);
    m_rightButton->setTitleFont(RIVorizavuCommon::getFontOfSize(14));
    m_topTitleView = new QLabel(parent);
    layoutSubviews();
}

RIVorizavuTitleView::~RIVorizavuTitleView()
{
    // The parent owns the strip too and may have deleted it first; the QPointer is then null and
    // the delete does nothing.
    delete m_topTitleView.data();
}

void RIVorizavuTitleView::applyAppearance(const RIVorizavuAppearance& appearance)
{
    rivorizavutitleview::fill(this, appearance.bkgColor);
    rivorizavutitleview::fill(m_topTitleView, appearance.bkgColor);
    QPalette palette = m_titleView->palette();
    palette.setColor(QPalette::WindowText, appearance.txtColor);
    m_titleView->setPalette(palette);
    // Replaces the bold 18-point font of the constructor with the regular one in the given size.
    m_titleView->setFont(RIVorizavuCommon::getFontOfSize(appearance.titleViewTextFontSize));
    for (platform::Button* button : {m_leftButton, m_rightButton}) {
        button->setTitleColor(appearance.txtColor);
        button->setTitleFont(RIVorizavuCommon::getFontOfSize(appearance.btnFontSize));
    }
}

void RIVorizavuTitleView::layoutSubviews()
{
    const int w = width();
    m_leftButton->setGeometry(7, 7, 52, 30);
    // The title keeps 59 points free on both sides. At a width of 320 it spans 59 to 261 and the
    // right button 267 to 313; below 118 the title's width stays 0 instead of going negative.
    m_titleView->setGeometry(59, 7, std::max(0, w - 118), 30);
    m_rightButton->setGeometry(w - 53, 7, 46, 30);
    placeStrip();
}

void RIVorizavuTitleView::placeStrip()
{
    if (!m_topTitleView)
        return;
    // setParent hides a widget, so visibility is set last. Without a parent the strip stays
    // hidden, as it would otherwise open as a window of its own.
    if (m_topTitleView->parentWidget() != parentWidget())
        m_topTitleView->setParent(parentWidget());
    m_topTitleView->setGeometry(x(), y() - StripHeight, width(), StripHeight);
    m_topTitleView->setVisible(parentWidget() && isVisibleTo(parentWidget()));
}

bool RIVorizavuTitleView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::ShowToParent:
    // Size changes are not listed because resizeEvent() covers them through layoutSubviews().
    case QEvent::HideToParent: placeStrip(); break;
    default: break;
    }
    return QWidget::event(event);
}

void RIVorizavuTitleView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}
