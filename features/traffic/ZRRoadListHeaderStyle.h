#pragma once

#include <QString>

class QWidget;

// The look the road lists' section headers share: a light grey band with a dark title.
class ZRRoadListHeaderStyle {
public:
    static void applyBackground(QWidget* header);
    static QWidget* makeTitle(const QString& text, QWidget* header);
};
