/*
 * Styles a page once its view has loaded and ties the left bar button to popping that page off its
 * navigation controller.
 */
#include "base/QNBaseViewController.h"

#include "base/QNBarButtonItemExtension.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"

#include <QPalette>

QNBaseViewController::QNBaseViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

void QNBaseViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    if (platform::NavigationController* navigation = navigationController()) {
        QWidget* navigationView = navigation->view();
        QPalette palette = navigationView->palette();
        // The Window colour only shows because autoFillBackground is switched on below.
        palette.setColor(QPalette::Window, Qt::white);
        navigationView->setPalette(palette);
        navigationView->setAutoFillBackground(true);
    }
    // Passing this as the target keeps a click from using the captured this after the page is
    // gone.
    navigationItem()->setLeftBarButtonItem(QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_back_normal"), QStringLiteral("titlebar_icon_back_pressed"), this,
        [this] { backAction(); }));
}

void QNBaseViewController::backAction()
{
    if (platform::NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
