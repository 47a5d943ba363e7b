/*
 * Takes over the base button's mouse handling: a left press is only remembered in a flag, and the
 * base class sees nothing until a release that counts as a click.
 */
#include "base/QNNoHighlightButton.h"

#include <QMouseEvent>

QNNoHighlightButton::QNNoHighlightButton(QWidget* parent)
    : platform::Button(parent)
{
}

void QNNoHighlightButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressedInside = true;
    event->accept();
}

void QNNoHighlightButton::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

void QNNoHighlightButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        m_pressedInside && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared on the release of whichever button, after the test above has read it, so each click
    // needs a new left press.
    m_pressedInside = false;
    event->accept();
    if (!click)
        return;
    // The base button's own click, with its send gate; down only while it clicks.
    setDown(true);
    platform::Button::mouseReleaseEvent(event);
}
