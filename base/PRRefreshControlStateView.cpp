/*
 * Shows the refresh state with an arrow and a spinner laid over one centre, so that they swap in
 * place. setRefreshState() picks which one is visible and starts the arrow's turn, whose ticks go
 * through setArrowRotation(). The frames of both are set in resizeEvent().
 */
#include "base/PRRefreshControlStateView.h"

#include "base/GWImageService.h"
#include "base/QNImageExtension.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Animation.h"
#include "platform/ImageView.h"

#include <QPointer>
#include <cmath>

namespace {
constexpr double AnimationSeconds = 0.2;
} // namespace

PRRefreshControlStateView::PRRefreshControlStateView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_contentView = new QWidget(this);
    m_arrow = GWImageService::imageNamedInBundle(QStringLiteral("Arrow"), QStringLiteral("PRRefreshControl"));
    m_arrowImageView = new platform::ImageView(m_arrow, m_contentView);
    m_arrowImageView->setContentMode(platform::ImageView::ContentMode::Center);
    m_arrowImageView->hide();
    m_activityIndicator =
        new platform::ActivityIndicatorView(platform::ActivityIndicatorView::Style::Gray, m_contentView);
}

void PRRefreshControlStateView::setArrowRotation(double radians)
{
    m_rotation = radians;
    // Rotates the original image afresh, so repeated ticks do not add up resampling blur; -π
    // becomes -180 degrees.
    m_arrowImageView->setImage(radians == 0 ? m_arrow
                                            : QNImageExtension::imageRotatedByDegrees(m_arrow, radians * 180.0 / M_PI));
}

void PRRefreshControlStateView::setRefreshState(unsigned state)
{
    // Values above 3 are stored but leave the arrow and spinner as they were.
    if (state <= 3) {
        const bool arrowShown = state == 1 || state == 2;
        // Starts at the angle now drawn, so a reversal in mid-turn does not jump: at -π/2, going
        // back to state 1 runs from -π/2 to 0.
        const double from = m_rotation;
        const double to = state == 2 ? -M_PI : 0.0;
        m_arrowImageView->setVisible(arrowShown);
        // The QPointer makes a tick that comes after the view's destruction do nothing.
        QPointer<PRRefreshControlStateView> self(this);
        platform::Animation::animateKeyed(this, "arrow", AnimationSeconds, [self, from, to](double t) {
            if (self)
                self->setArrowRotation(from + (to - from) * t);
        });
        if (state == 3)
            m_activityIndicator->startAnimating();
        else
            m_activityIndicator->stopAnimating();
    }
    m_refreshState = state;
}

void PRRefreshControlStateView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_contentView->setGeometry(rect());
    const QRect area = indicatorArea();
    // Size in points: a 48-pixel image at ratio 2 takes 24. A null image gets 24 by 24.
    const QSize arrow = m_arrow.isNull() ? QSize(24, 24) : m_arrow.deviceIndependentSize().toSize();
    QRect arrowFrame(QPoint(), arrow);
    arrowFrame.moveCenter(area.center());
    m_arrowImageView->setGeometry(arrowFrame);
    QRect spinnerFrame(QPoint(), m_activityIndicator->sizeHint());
    spinnerFrame.moveCenter(area.center());
    m_activityIndicator->setGeometry(spinnerFrame);
}
