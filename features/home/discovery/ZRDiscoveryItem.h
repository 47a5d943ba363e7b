#pragma once

#include "base/GWCommonInfoProtocol.h"

#include <QColor>
#include <QString>
#include <QVariant>

// One tile (or section title row) of the discovery page: its picture and caption, the cell that
// shows it, the registered class of the page it opens (empty for title rows and the violation
// tile) and what that page is given (a news channel or a web address).
class ZRDiscoveryItem : public GWCommonInfoProtocol {
public:
    QString imageName;
    QString title;
    QColor backgroundColor;
    QString cellIdentifier;
    QString viewControllerClass;
    QVariant arguments;

    QString commonInfoTitle() const override { return title; }
    std::optional<QString> commonInfoImageName() const override { return imageName; }
};
