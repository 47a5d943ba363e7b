#include "base/QNNavigationController.h"

#include "platform/BarButtonItem.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationItem.h"

#include <QPointer>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNNavigationController)

namespace {

const QString BackNormal = QStringLiteral("titlebar_icon_back_normal");
const QString BackPressed = QStringLiteral("titlebar_icon_back_pressed");

void themeOnce()
{
    static const bool themed = [] {
        QNNavigationController::setupNavTheme();
        QNNavigationController::setupItemTheme();
        return true;
    }();
    Q_UNUSED(themed);
}

} // namespace

QNNavigationController::QNNavigationController(platform::ViewController* rootViewController, QObject* parent)
    : platform::NavigationController(rootViewController, parent)
{
    themeOnce();
}

void QNNavigationController::setupNavTheme()
{
    // Navigation bars are themed only on systems before 7; this application reports a later one.
}

void QNNavigationController::setupItemTheme()
{
    platform::NavigationBarAppearance& appearance = platform::NavigationBar::appearance();
    appearance.barButtonTitleColor = QColor(QStringLiteral("#f97070"));
    appearance.barButtonHighlightedTitleColor = QColor(QStringLiteral("#f97070"));
    const QImage pressed = platform::Bundle::mainBundle().imageNamed(BackPressed);
    appearance.backIndicatorImage = pressed;
    appearance.backIndicatorHighlightedImage = pressed;
    platform::NavigationBar::appearanceChanged();
}

void QNNavigationController::pushViewController(platform::ViewController* controller, bool animated)
{
    if (controller && !viewControllers().isEmpty()) {
        controller->setHidesBottomBarWhenPushed(true);
        auto* button = new platform::Button;
        button->setImage(platform::Bundle::mainBundle().imageNamed(BackNormal));
        button->setImage(platform::Bundle::mainBundle().imageNamed(BackPressed), platform::ControlState::Highlighted);
        button->setFixedSize(34, 34);
        QPointer<QNNavigationController> self(this);
        QObject::connect(button, &platform::Button::clicked, this, [self] {
            if (self)
                self->back();
        });
        controller->navigationItem()->setLeftBarButtonItem(new platform::BarButtonItem(button, controller));
    }
    platform::NavigationController::pushViewController(controller, animated);
}

void QNNavigationController::back()
{
    popViewControllerAnimated(true);
}

void QNNavigationController::toRoot()
{
    popToRootViewControllerAnimated(true);
}
