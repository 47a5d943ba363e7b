/*
 * Builds bar items around a button whose click runs a callback. barButtonItemWithImageName() makes
 * a fixed-size button and leaves the wiring to barButtonItemWithButton(), while
 * barButtonItemInContainer() wires its own button and treats a null target differently. In both
 * wirings a QPointer watches the target, so a click after its destruction does nothing.
 */
#include "base/QNBarButtonItemExtension.h"

#include "base/GWImageService.h"
#include "base/QNImageExtension.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"

#include <QPointer>

platform::BarButtonItem* QNBarButtonItemExtension::barButtonItemWithImageName(const QString& imageName,
                                                                              const QString& highlightedImageName,
                                                                              QObject* target,
                                                                              std::function<void()> sel)
{
    auto* button = new platform::Button;
    button->setImage(QNImageExtension::imageWithName(imageName));
    button->setImage(QNImageExtension::imageWithName(highlightedImageName), platform::ControlState::Highlighted);
    button->setFixedSize(34, 34);
    return barButtonItemWithButton(button, target, std::move(sel));
}

platform::BarButtonItem* QNBarButtonItemExtension::barButtonItemInContainer(const QString& imageName,
                                                                            const QString& highlightedImageName,
                                                                            QObject* target,
                                                                            std::function<void()> action)
{
    auto* container = new QWidget;
    container->resize(44, 44);
    auto* button = new platform::Button(container);
    // The shift moves the icon 10 points right; the container clips its child at 44, so 34 points
    // of the button's width show and take clicks.
    button->setGeometry(10, 0, 44, 44);
    button->setImage(GWImageService::imageNamed(imageName));
    button->setImage(GWImageService::imageNamed(highlightedImageName), platform::ControlState::Highlighted);
    QPointer<QObject> guard(target);
    QObject::connect(button, &platform::Button::clicked, button, [guard, action] {
        // A null target leaves the guard null from the start, so here the action runs just for a
        // living target.
        if (action && guard)
            action();
    });
    return new platform::BarButtonItem(container, target);
}

platform::BarButtonItem* QNBarButtonItemExtension::barButtonItemWithButton(platform::Button* button, QObject* target,
                                                                           std::function<void()> action)
{
    QPointer<QObject> guard(target);
    // The guard alone cannot tell a target that was not given from one destroyed since. With this
    // flag a null target lets the action run on every click, while a destroyed one stops it.
    const bool hasTarget = target != nullptr;
    QObject::connect(button, &platform::Button::clicked, button, [guard, hasTarget, action] {
        if (action && (!hasTarget || guard))
            action();
    });
    return new platform::BarButtonItem(button);
}
