#include "base/QNBarButtonItemExtension.h"

#include "base/QNImageExtension.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"

#include <QPointer>

platform::BarButtonItem* QNBarButtonItemExtension::barButtonItemWithImageName(const QString& imageName,
                                                                              const QString& highlightedImageName,
                                                                              QObject* target, std::function<void()> sel)
{
    auto* button = new platform::Button;
    button->setImage(QNImageExtension::imageWithName(imageName));
    button->setImage(QNImageExtension::imageWithName(highlightedImageName), platform::ControlState::Highlighted);
    button->setFixedSize(34, 34);
    QPointer<QObject> guard(target);
    const bool hasTarget = target != nullptr;
    QObject::connect(button, &platform::Button::clicked, button, [guard, hasTarget, sel] {
        if (sel && (!hasTarget || guard))
            sel();
    });
    return new platform::BarButtonItem(button);
}
