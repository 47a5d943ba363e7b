#pragma once

#include <QColor>
#include <QString>

// The look a host gives the feedback screens: the bar's colour (also of the strip above it),
// the title and the button texts, their font sizes and their colour.
struct RIVorizavuAppearance {
    QColor bkgColor;
    QString titleViewText;
    QString lBtnText;
    QString rBtnText;
    double titleViewTextFontSize = 18;
    double btnFontSize = 14;
    QColor txtColor = Qt::white;
};
