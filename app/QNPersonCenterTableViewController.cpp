#include "app/QNPersonCenterTableViewController.h"

#include "app/QNHomeTableViewController.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"

#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNPersonCenterTableViewController)

QNPersonCenterTableViewController::QNPersonCenterTableViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

void QNPersonCenterTableViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    view()->setAutoFillBackground(true);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, Qt::blue);
    view()->setPalette(palette);
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(QStringLiteral("设置"), [this] { settting(); }, this));
    auto* label = new QLabel(QStringLiteral("个人中心"), view());
    label->setGeometry(100, 100, 100, 100);
    QPalette text = label->palette();
    text.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(text);
}

void QNPersonCenterTableViewController::settting()
{
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(QNHomeTableViewController::newPlaceholderPage(), true);
}
