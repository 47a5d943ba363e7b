/*
 * Adds a shared bar look and a back button to the platform's navigation controller. The first
 * instance constructed writes the look into the application-wide appearance, and later ones find
 * it done. A push prepares the new page first and then leaves the stack change to the base class;
 * the button it adds leads to back(), which pops through the base class again.
 */
#include "base/QNNavigationController.h"

#include "base/QNBarButtonItemExtension.h"
#include "base/QNColorTools.h"
#include "platform/BarButtonItem.h"
#include "platform/Bundle.h"
#include "platform/ClassRegistry.h"
#include "platform/Device.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationItem.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNNavigationController)

namespace {

const QString BackNormal = QStringLiteral("titlebar_icon_back_normal");
const QString BackPressed = QStringLiteral("titlebar_icon_back_pressed");

// The local static is initialised on the first call only, even if threads arrive together, so the
// lambda sets both themes once and later calls pass straight through.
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

// Compares the major version as a number: "6.1.3" gives 6 and true, "10.2" gives 10 and false,
// whereas as text "10" would sort before "7". An empty or unreadable version gives 0 and counts as
// before 7.
bool QNNavigationController::isBeforeSystem7()
{
    return platform::Device::currentDevice().systemVersion().section(QLatin1Char('.'), 0, 0).toInt() < 7;
}

void QNNavigationController::setupNavTheme()
{
    // Navigation bars are themed only on systems before 7.
    if (!isBeforeSystem7())
        return;
    // This must stay a reference, since changes to a copy would not reach the shared appearance.
    // The change notice comes after all fields are set.
    platform::NavigationBarAppearance& appearance = platform::NavigationBar::appearance();
    appearance.backgroundColor = QNColorTools::colorWithHexString(QStringLiteral("#fbfbfb"));
    QFont font;
    font.setPixelSize(18);
    appearance.titleTextAttributes.font = font;
    appearance.titleTextAttributes.color = QNColorTools::colorWithHexString(QStringLiteral("#333333"));
    platform::NavigationBar::appearanceChanged();
}

void QNNavigationController::setupItemTheme()
{
    platform::NavigationBarAppearance& appearance = platform::NavigationBar::appearance();
    const QColor title = QNColorTools::colorWithHexString(QStringLiteral("#f97070"));
    appearance.barButtonTitleColor = title;
    appearance.barButtonHighlightedTitleColor = title;
    // The back button shows the pressed image in both states.
    const QImage pressed = platform::Bundle::mainBundle().imageNamed(BackPressed);
    appearance.backIndicatorImage = pressed;
    appearance.backIndicatorHighlightedImage = pressed;
    platform::NavigationBar::appearanceChanged();
}

void QNNavigationController::pushViewController(platform::ViewController* controller, bool animated)
{
    // The stack is checked before the base class adds the page, so a first page gets no back
    // button. A null controller skips the preparation but is still handed to the base class.
    if (controller && !viewControllers().isEmpty()) {
        controller->setHidesBottomBarWhenPushed(true);
        platform::BarButtonItem* item =
            QNBarButtonItemExtension::barButtonItemWithImageName(BackNormal, BackPressed, this, [this] { back(); });
        // With the page as its parent, the button is deleted together with the page.
        item->setParent(controller);
        controller->navigationItem()->setLeftBarButtonItem(item);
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
