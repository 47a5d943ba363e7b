/*
 * Gives a button flat colours by filling one image per control state and setting it as that
 * state's background. The images have the size the button has during the call, so call these again
 * after resizing it.
 */
#include "base/ButtonDoubleBackgroundColor.h"

#include "base/PubFunction.h"
#include "platform/Button.h"

namespace {
QImage filled(const platform::Button* button, const QColor& color)
{
    return PubFunction::createImageWithSize(QSizeF(button->size()), color, QRectF(), QImage());
}
} // namespace

void ButtonDoubleBackgroundColor::civra_setBackgroundColor(platform::Button* button, const QColor& color,
                                                           const QColor& highlightedBackgroundColor)
{
    // A null button is ignored, since filled() reads its size.
    if (!button)
        return;
    button->setBackgroundImage(filled(button, color));
    button->setBackgroundImage(filled(button, highlightedBackgroundColor), platform::ControlState::Highlighted);
}

void ButtonDoubleBackgroundColor::civra_setBackgroundColorDisabled(platform::Button* button, const QColor& color)
{
    if (button)
        button->setBackgroundImage(filled(button, color), platform::ControlState::Disabled);
}
