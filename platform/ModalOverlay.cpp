#include "platform/ModalOverlay.h"

#include "platform/Application.h"
#include "platform/Screen.h"

#include <QEvent>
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
    layoutOverlay();
    QWidget::show();
    raise();
}

void ModalOverlay::endPresentation()
{
    QWidget::hide();
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    deleteLater();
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

bool ModalOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        layoutOverlay();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace platform
