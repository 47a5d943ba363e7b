#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QObject;

namespace platform {
class BarButtonItem;
}

// Back items with an image and a title.
class BarButtonItemBackButton {
public:
    // With the image "gw_backButtonImage".
    static platform::BarButtonItem* gw_backBarButtonItemWithTitle(const QString& title, QObject* target,
                                                                  std::function<void()> action);
    // A button with the image and the title in bold 17-point type, image inset left -5 and
    // title inset right -5, 44 points high and as wide as the title plus the image plus 5.
    static platform::BarButtonItem* gw_backBarButtonItemWithTitle(const QString& title, const QImage& image,
                                                                  QObject* target, std::function<void()> action);
};
