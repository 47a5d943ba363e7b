/*
 * Hosts two coupon lists in a pager and keeps the menu above it in step. A menu tap moves the
 * pager, and a completed swipe moves the menu; both take the pager's current page as the truth
 * about what is shown. The page list has a fixed order, all coupons at 0 and my coupons at 1, and
 * the menu uses the same indexes. Both lists report a finished fetch flow back here, and a
 * notification refreshes them together.
 */
#include "features/coupons/QNCouponHomeController.h"

#include "features/account/QNUserTool.h"
#include "features/coupons/QNAllCouponController.h"
#include "features/coupons/QNCouponDetailController.h"
#include "features/coupons/QNCouponMenuView.h"
#include "features/coupons/QNCouponViews.h"
#include "features/coupons/QNMyCouponController.h"
#include "platform/AnalyticsService.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/PageViewController.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"

#include <QPointer>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNCouponHomeController)

QNCouponHomeController::QNCouponHomeController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(Title);
}

QNCouponHomeController::~QNCouponHomeController()
{
    // Still -1 when the view was never loaded, and then there is no observer to remove.
    if (m_observer >= 0)
        platform::NotificationCenter::defaultCenter().removeObserver(m_observer);
}

QNCouponMenuView* QNCouponHomeController::menuView()
{
    if (!m_menuView) {
        m_menuView = new QNCouponMenuView(view());
        QPointer<QNCouponHomeController> self(this);
        // The menu reports taps through this callback, which the QPointer turns into a no-op once
        // the page is gone.
        m_menuView->setDelegate([self](QNCouponMenuView* menu) {
            if (self)
                self->couponMenuView(menu);
        });
    }
    return m_menuView;
}

platform::PageViewController* QNCouponHomeController::pageViewController()
{
    if (!m_pager) {
        m_pager = new platform::PageViewController;
        QPointer<QNCouponHomeController> self(this);
        // Shared by both lists, so a fetch flow started from either one ends in
        // allCouponController().
        const auto toHome = [self](QNCouponDetailController* detail) {
            if (self)
                self->allCouponController(detail);
        };
        auto* all = new QNAllCouponController;
        auto* mine = new QNMyCouponController;
        all->setDelegate(toHome);
        mine->setDelegate(toHome);
        // The order counts: menu indexes, the starting page and the swipe neighbours all rely on
        // it.
        m_pages = {all, mine};
        // The pager is given one list at a time, so this page becomes the parent of both. That
        // keeps the plain pointers in m_pages valid while a list is off screen.
        for (QNCouponListController* page : m_pages)
            page->setParent(this);
        // The starting tab is read once, when the pager is built, so isMy has to be set before the
        // view loads.
        m_pager->setViewControllers({m_isMy ? m_pages.at(1) : m_pages.at(0)},
                                    platform::PageViewController::NavigationDirection::Forward, false);
        m_pager->setDataSource(this);
        m_pager->setDelegate(this);
    }
    return m_pager;
}

int QNCouponHomeController::visibleIndex() const
{
    const QList<platform::ViewController*> shown =
        m_pager ? m_pager->viewControllers() : QList<platform::ViewController*>();
    // Gives 0 before the pager exists or while it shows nothing, and -1 for a page that is not in
    // m_pages. The cast relies on the pager being given only pages from that list.
    return shown.isEmpty() ? 0 : int(m_pages.indexOf(static_cast<QNCouponListController*>(shown.first())));
}

void QNCouponHomeController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_pageName_couponClick"));
    platform::ViewColors::setBackgroundColor(view(), QNCouponViews::color("#eeeeee"));
    setTitle(Title);
    menuView()->setSelectedIndex(m_isMy ? 1 : 0);
    menuView()->show();
    // Building the pager also fills m_pages, which the notification handler below loops over.
    platform::PageViewController* pager = pageViewController();
    addChildViewController(pager);
    pager->view()->setParent(view());
    pager->view()->show();
    pager->addGestureView(view());
    viewDidLayoutSubviews();
    QPointer<QNCouponHomeController> self(this);
    m_observer = platform::NotificationCenter::defaultCenter().addObserver(
        Notification, this, [self](const platform::Notification& note) {
            if (!self)
                return;
            // "continueFetch" first brings the user back to this page and its first tab. The
            // refresh after it happens for every notification; a list whose view has not loaded
            // yet ignores it and loads by itself later.
            if (note.object.toString() == QLatin1String("continueFetch")) {
                if (platform::NavigationController* navigation = self->navigationController())
                    navigation->popToViewController(self, true);
                self->showAllCoupons();
            }
            for (QNCouponListController* list : self->m_pages)
                list->refreshDataSource();
        });
}

void QNCouponHomeController::viewDidLayoutSubviews()
{
    QNBaseViewController::viewDidLayoutSubviews();
    // Both parts are needed for the layout, and it may be asked for before viewDidLoad() has
    // created them.
    if (!m_menuView || !m_pager)
        return;
    // Below the navigation bar, which the page's view reaches under.
    const int top = topLayoutGuideLength();
    const int w = platform::Screen::mainScreen().width();
    // A 375 wide screen gives 37.5 + 2, cut to 39. With a top of 64 and a view 667 high, the pager
    // starts at 103 and is 564 high.
    const int h = int(w * 0.1 + 2);
    m_menuView->setGeometry(0, top, w, h);
    m_pager->view()->setGeometry(0, top + h, view()->width(), view()->height() - top - h);
}

// Sets the menu and the pager together, because a change made from code on one side is not passed
// to the other here.
void QNCouponHomeController::showAllCoupons()
{
    menuView()->setSelectedIndex(0);
    pageViewController()->setViewControllers({m_pages.at(0)},
                                             platform::PageViewController::NavigationDirection::Reverse, false);
}

void QNCouponHomeController::allCouponController(QNCouponDetailController* detail)
{
    // Without a page, or when it is on no stack, the pop is skipped and only the tab changes.
    if (detail && detail->navigationController())
        detail->navigationController()->popViewControllerAnimated(true);
    showAllCoupons();
}

void QNCouponHomeController::couponMenuView(QNCouponMenuView* menu)
{
    const int selected = menu->selectedIndex();
    const int shown = visibleIndex();
    // Tapping the tab already on show does nothing, and an index outside the list is turned away
    // before at() is reached.
    if (selected == shown || selected < 0 || selected >= m_pages.size())
        return;
    // The direction follows the order of the tabs: going from 1 to 0 slides in reverse and needs
    // no login.
    if (selected < shown) {
        pageViewController()->setViewControllers({m_pages.at(selected)},
                                                 platform::PageViewController::NavigationDirection::Reverse, true);
        return;
    }
    // With two pages, a move to a higher index can only lead to my coupons, so this is the place
    // for the login test. There is no return after it, so the tab changes as well.
    if (!QNUserTool::isLogin())
        QNUserTool::login(this);
    pageViewController()->setViewControllers({m_pages.at(selected)},
                                             platform::PageViewController::NavigationDirection::Forward, true);
}

platform::ViewController* QNCouponHomeController::viewControllerBeforeViewController(platform::PageViewController*,
                                                                                     platform::ViewController* page)
{
    const qsizetype index = m_pages.indexOf(static_cast<QNCouponListController*>(page));
    // Both the first page and an unknown one, index -1, have no page before them.
    return index > 0 ? m_pages.at(index - 1) : nullptr;
}

platform::ViewController* QNCouponHomeController::viewControllerAfterViewController(platform::PageViewController*,
                                                                                    platform::ViewController* page)
{
    const qsizetype index = m_pages.indexOf(static_cast<QNCouponListController*>(page));
    // The test for index >= 0 is needed: an unknown page has index -1, and -1 + 1 would otherwise
    // pick the first list.
    return index >= 0 && index + 1 < m_pages.size() ? m_pages.at(index + 1) : nullptr;
}

void QNCouponHomeController::didFinishAnimating(platform::PageViewController*, bool,
                                                const QList<platform::ViewController*>&, bool completed)
{
    // A swipe that was let go halfway leaves the old page on show, so the menu stays as it is.
    if (!completed)
        return;
    // Asks the pager, since the list passed in holds the previous pages and not the new one.
    const int index = visibleIndex();
    menuView()->setSelectedIndex(index);
    if (index == 1 && !QNUserTool::isLogin())
        QNUserTool::login(this);
}
