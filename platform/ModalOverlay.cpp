/*
 * Puts a dimming widget over a window, keeps it at the window's size and holds the focus until it
 * is hidden. presentOver() starts watching the window's events and remembers the focused widget;
 * hideOverlay() and endPresentation() undo this.
 */
#include "platform/ModalOverlay.h"

#include "platform/Application.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

ModalOverlay::ModalOverlay(QWidget* parent)
    : QWidget(parent)
{
}

void ModalOverlay::presentOver(QWidget* window)
{
    if (!window)
        window = Application::shared().keyWindow();
    if (window) {
        setParent(window);
        setGeometry(window->rect());
        window->installEventFilter(this);
    } else {
        setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
        resize(Screen::mainScreen().size());
    }
    // The size is settled by now, so a subclass can place its boxes by rect().
    layoutOverlay();
    // Has to be read before setFocus() below moves the focus here.
    m_formerFocus = QApplication::focusWidget();
    setFocusPolicy(Qt::StrongFocus);
    QWidget::show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void ModalOverlay::endPresentation()
{
    hideOverlay();
    // Deletion comes later, so without this a resize in between would still lay out the hidden
    // overlay.
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    deleteLater();
}

void ModalOverlay::hideOverlay()
{
    QWidget* focus = QApplication::focusWidget();
    // Asked before hide(), which itself moves the focus away. If the focus was already elsewhere,
    // it is left there.
    const bool hadFocus = focus && (focus == this || isAncestorOf(focus));
    QWidget::hide();
    if (hadFocus && m_formerFocus && m_formerFocus->isVisible())
        m_formerFocus->setFocus(Qt::OtherFocusReason);
}

void ModalOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 100));
}

void ModalOverlay::mousePressEvent(QMouseEvent* event)
{
    // Nothing beneath can be used while it is up.
    event->accept();
}

void ModalOverlay::keyPressEvent(QKeyEvent* event)
{
    // Nor do keys.
    event->accept();
}

bool ModalOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        layoutOverlay();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
