/*
 * Builds back items from a button with an image beside a bold title. The short overload looks up
 * the image and passes on to the other, which sizes the button and hands it with the target and
 * action to QNBarButtonItemExtension.
 */
#include "base/BarButtonItemBackButton.h"

#include "base/GWImageService.h"
#include "base/QNBarButtonItemExtension.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"

#include <QFontMetricsF>
#include <cmath>

platform::BarButtonItem* BarButtonItemBackButton::gw_backBarButtonItemWithTitle(const QString& title, QObject* target,
                                                                                std::function<void()> action)
{
    return gw_backBarButtonItemWithTitle(title, GWImageService::imageNamed(QStringLiteral("gw_backButtonImage")),
                                         target, std::move(action));
}

platform::BarButtonItem* BarButtonItemBackButton::gw_backBarButtonItemWithTitle(const QString& title,
                                                                                const QImage& image, QObject* target,
                                                                                std::function<void()> action)
{
    auto* button = new platform::Button;
    button->setImage(image);
    button->setTitle(title);
    QFont font = button->font();
    font.setPixelSize(17);
    font.setBold(true);
    button->setTitleFont(font);
    // Image and title each move 2.5 points apart, leaving 5 between them.
    button->setImageEdgeInsets({0, -5, 0, 0});
    button->setTitleEdgeInsets({0, 0, 0, -5});
    // Measured with the very font given to the button, so the fixed width matches the title.
    // Example: a title 34.2 wide and an image 12 wide give 51.2, rounded up to 52.
    const double titleWidth = QFontMetricsF(font).horizontalAdvance(title);
    // Device-independent, so an image 24 pixels wide with pixel ratio 2 counts as 12; a null image
    // counts as 0.
    const double imageWidth = image.isNull() ? 0 : image.deviceIndependentSize().width();
    button->setFixedSize(int(std::ceil(titleWidth + imageWidth + 5)), 44);
    return QNBarButtonItemExtension::barButtonItemWithButton(button, target, std::move(action));
}
