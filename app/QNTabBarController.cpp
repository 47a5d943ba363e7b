/*
 * Builds the tabs in its constructor and keeps a custom bar and the list of view controllers in
 * step. Each tab is appended to both, so a button's tag is also the index of its controller; a
 * press comes back through tabBarSelectedButtonFrom() and selects that index. The event filter and
 * viewWillAppear() keep the custom bar the size of the system bar.
 */
#include "app/QNTabBarController.h"

#include "app/AppDelegate.h"
#include "app/QNDiscoverTableViewController.h"
#include "app/QNHomeTableViewController.h"
#include "app/QNPersonCenterTableViewController.h"
#include "app/QNTabBar.h"
#include "base/ConfigValue.h"
#include "base/QNImageExtension.h"
#include "base/QNNavigationController.h"
#include "platform/ClassRegistry.h"
#include "platform/Device.h"
#include "platform/TabBar.h"
#include "platform/TabBarItem.h"

#include <QAbstractButton>
#include <QEvent>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNTabBarController)

QNTabBarController::QNTabBarController(QObject* parent)
    : platform::TabBarController(parent)
{
    // The custom bar comes first: every tab adds a button to it.
    auto* bar = new QNTabBar(tabBar());
    bar->setGeometry(tabBar()->rect());
    bar->setDelegate(this);
    bar->show();
    m_customTabBar = bar;
    tabBar()->installEventFilter(this);
    // This must come last: addOneChildVc() uses m_customTabBar unchecked, and the first button
    // already reports to the delegate.
    addAllControl();
}

void QNTabBarController::addAllControl()
{
    addOneChildVc(new QNDiscoverTableViewController, QStringLiteral("发现"), NormalImage, SelectedImage);
    addOneChildVc(new QNHomeTableViewController, QStringLiteral("首页"), NormalImage, SelectedImage);
    addOneChildVc(new QNPersonCenterTableViewController, QStringLiteral("我"), NormalImage, SelectedImage);
}

void QNTabBarController::addOneChildVc(platform::ViewController* page, const QString& title, const QString& imageName,
                                       const QString& selectedImageName)
{
    page->setTitle(title);
    platform::TabBarItem* item = page->tabBarItem();
    item->setImage(QNImageExtension::imageWithName(imageName));
    // From system 7 on the selected image is drawn in its own colours.
    if (ConfigValue::doubleValue(platform::Device::currentDevice().systemVersion()) >= 7.0)
        item->setRenderingOriginal(true);
    item->setSelectedImage(QNImageExtension::imageWithName(selectedImageName));
    auto* nav = new QNNavigationController(page);
    // The controller joins the list before its button is added, because the first button selects
    // index 0 immediately. The item must have its images by then too, since the button copies
    // them.
    setViewControllers(viewControllers() << nav);
    m_customTabBar->addTabBarButton(item);
}

// Only direct children of the system bar are hidden, so the custom bar's buttons, which lie one
// level deeper, stay visible.
void QNTabBarController::viewWillAppear(bool animated)
{
    platform::TabBarController::viewWillAppear(animated);
    // The system bar's own buttons go; the custom bar stays on top of it.
    for (QAbstractButton* button : tabBar()->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        button->hide();
    m_customTabBar->setGeometry(tabBar()->rect());
    m_customTabBar->raise();
}

bool QNTabBarController::eventFilter(QObject* watched, QEvent* event)
{
    // The custom bar covers the system bar whatever its size.
    if (watched == tabBar() && event->type() == QEvent::Resize && m_customTabBar)
        m_customTabBar->setGeometry(tabBar()->rect());
    // The resize is only watched; the base class still handles the event.
    return platform::TabBarController::eventFilter(watched, event);
}

void QNTabBarController::tabBarSelectedButtonFrom(QNTabBar*, int, int to)
{
    setSelectedIndex(to);
}

void QNTabBarController::remoteControlReceivedWithEvent(const platform::RemoteControlEvent& event)
{
    AppDelegate::sendRemoteControlToPlayer(event);
}
