#include "base/QNCardLook.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

void QNCardLook::apply(QWidget* view, bool white)
{
    if (view->objectName().isEmpty())
        view->setObjectName(QStringLiteral("QNAudioCard"));
    view->setAttribute(Qt::WA_StyledBackground);
    // Half a point on a one-pixel-per-point screen: one pixel at half the colour's strength.
    view->setStyleSheet(QStringLiteral("#%1 { %2border: 1px solid rgba(188, 188, 188, 128); }")
                            .arg(view->objectName(), white ? QStringLiteral("background: white; ") : QString()));
    auto* shadow = new QGraphicsDropShadowEffect(view);
    shadow->setColor(QColor(0, 0, 0, 51));
    shadow->setOffset(0, 0.5);
    shadow->setBlurRadius(0.5);
    view->setGraphicsEffect(shadow);
}
