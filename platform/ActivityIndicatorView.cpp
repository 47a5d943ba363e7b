/*
 * Paints twelve spokes whose opacity depends on a step counter that a timer advances. Starting,
 * stopping, showing and hiding all go through updateTimer(), which keeps the timer running only
 * while the indicator is both animating and visible. Hiding it therefore pauses the animation
 * without ending it, and showing it again continues from the same step.
 */
#include "platform/ActivityIndicatorView.h"

#include <QPainter>
#include <QTimerEvent>
#include <cmath>

namespace platform {

namespace {
QColor defaultColor(ActivityIndicatorView::Style style)
{
    return style == ActivityIndicatorView::Style::Gray ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white);
}
} // namespace

ActivityIndicatorView::ActivityIndicatorView(Style style, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_color(defaultColor(style))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(sizeHint());
    // An explicit hide also keeps the indicator hidden when its parent is shown, until
    // startAnimating() is called.
    setVisible(false);
}

// Resets the colour to the style's default, so a custom colour has to be set after the style.
void ActivityIndicatorView::setActivityIndicatorViewStyle(Style style)
{
    m_style = style;
    m_color = defaultColor(style);
    resize(sizeHint());
    update();
}

void ActivityIndicatorView::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ActivityIndicatorView::startAnimating()
{
    m_animating = true;
    setVisible(true);
    updateTimer();
    update();
}

void ActivityIndicatorView::stopAnimating()
{
    m_animating = false;
    if (m_hidesWhenStopped)
        setVisible(false);
    // Needed for an indicator that stays visible when stopped, since no hide event comes to stop
    // the timer.
    updateTimer();
    update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // Hides an idle indicator at once; passing false does not show one that is already hidden.
    if (hides && !m_animating)
        setVisible(false);
}

QSize ActivityIndicatorView::sizeHint() const
{
    return m_style == Style::WhiteLarge ? QSize(37, 37) : QSize(20, 20);
}

void ActivityIndicatorView::updateTimer()
{
    // Twelve steps of 83 ms make a turn of about one second. If a parent is still hidden, the
    // timer waits for showEvent().
    if (m_animating && isVisible())
        m_timer.start(83, this);
    else
        m_timer.stop();
}

void ActivityIndicatorView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer.timerId())
        return QWidget::timerEvent(event);
    m_step = (m_step + 1) % 12;
    update();
}

void ActivityIndicatorView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateTimer();
}

void ActivityIndicatorView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateTimer();
}

void ActivityIndicatorView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    const double outer = side / 2.0;
    const double inner = outer * 0.45;
    const double thickness = std::max(1.5, side / 11.0);
    p.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < 12; ++i) {
        QColor c = m_color;
        // The spoke at the current step is darkest; the ones behind it fade.
        const int age = (m_step - i + 12) % 12;
        // At step 0, spoke 0 has age 0 and full opacity, spoke 11 has age 1 and about 0.92, and
        // spoke 1 has age 11, which is raised to the floor of 0.2. When stopped, all spokes are
        // equal at 0.5.
        c.setAlphaF(m_animating ? std::max(0.2, 1.0 - age / 12.0) : 0.5);
        p.setPen(QPen(c, thickness, Qt::SolidLine, Qt::RoundCap));
        // Spokes are 30 degrees apart, clockwise from the top: spoke 3 points right. The outer end
        // is drawn in by half the thickness so its round cap stays within the circle.
        const double angle = i * M_PI / 6.0;
        p.drawLine(QPointF(std::sin(angle) * inner, -std::cos(angle) * inner),
                   QPointF(std::sin(angle) * (outer - thickness / 2), -std::cos(angle) * (outer - thickness / 2)));
    }
}

} // namespace platform
