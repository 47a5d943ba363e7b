#pragma once

#include <QString>
#include <functional>

class QObject;

namespace platform {
class BarButtonItem;
class Button;
} // namespace platform

// Bar button items made of two images.
class QNBarButtonItemExtension {
public:
    // An item whose custom view is a 34 × 34 button with the image (by imageWithName) for the
    // normal state and the highlighted image while pressed; a click runs sel while target lives.
    static platform::BarButtonItem* barButtonItemWithImageName(const QString& imageName,
                                                               const QString& highlightedImageName, QObject* target,
                                                               std::function<void()> sel);
    // An item whose custom view is a 44 × 44 view holding a 44 × 44 button 10 points from its
    // left, with the image for the normal state and the highlighted image while pressed (by
    // GWImageService); a click runs action while target lives.
    static platform::BarButtonItem* barButtonItemInContainer(const QString& imageName,
                                                             const QString& highlightedImageName, QObject* target,
                                                             std::function<void()> action);
    // An item whose custom view is the button; a click runs action while target lives (any
    // time without a target).
    static platform::BarButtonItem* barButtonItemWithButton(platform::Button* button, QObject* target,
                                                            std::function<void()> action);
};
