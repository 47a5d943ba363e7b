/*
 * Fills a placeholder page once its view has loaded and opens a further placeholder page from the
 * bar button on the right, which calls settting().
 */
#include "app/QNPersonCenterTableViewController.h"

#include "app/QNHomeTableViewController.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ViewColors.h"

#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNPersonCenterTableViewController)

QNPersonCenterTableViewController::QNPersonCenterTableViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

void QNPersonCenterTableViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), Qt::blue);
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(
        QStringLiteral("设置"), [this] { settting(); }, this));
    auto* label = new QLabel(QStringLiteral("个人中心"), view());
    // The label sits at a fixed place, 100 by 100 at (100, 100), and does not follow the view's
    // size.
    label->setGeometry(100, 100, 100, 100);
    platform::ViewColors::setTextColor(label, Qt::black);
}

void QNPersonCenterTableViewController::settting()
{
    // Outside a navigation controller the tap does nothing.
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(QNHomeTableViewController::newPlaceholderPage(), true);
}
