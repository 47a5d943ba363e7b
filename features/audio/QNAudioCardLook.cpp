/*
 * Gives a widget a card look: a thin grey border, a white fill on request and a faint shadow just
 * below.
 */
#include "features/audio/QNAudioCardLook.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

void QNAudioCardLook::apply(QWidget* view, bool white)
{
    // The style sheet selects by object name, which keeps the border off child widgets; a name
    // already set is kept.
    if (view->objectName().isEmpty())
        view->setObjectName(QStringLiteral("QNAudioCard"));
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(QStringLiteral("#%1 { %2border: 1px solid #bcbcbc; }")
                            .arg(view->objectName(), white ? QStringLiteral("background: white; ") : QString()));
    auto* shadow = new QGraphicsDropShadowEffect(view);
    shadow->setColor(QColor(0, 0, 0, 51));
    shadow->setOffset(0, 0.5);
    shadow->setBlurRadius(0.5);
    view->setGraphicsEffect(shadow);
}
