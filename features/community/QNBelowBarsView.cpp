/*
 * Keeps the view 64 points below its parent's top by watching the parent's resize events.
 */
#include "features/community/QNBelowBarsView.h"

#include <QEvent>

QNBelowBarsView::QNBelowBarsView(QWidget* parent)
    : QWidget(parent)
{
    parent->installEventFilter(this);
    follow();
}

bool QNBelowBarsView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        follow();
    return QWidget::eventFilter(watched, event);
}

void QNBelowBarsView::follow()
{
    // A parent 40 points high gives height 0, not -24.
    if (QWidget* parent = parentWidget())
        setGeometry(0, BarsHeight, parent->width(), std::max(0, parent->height() - BarsHeight));
}
