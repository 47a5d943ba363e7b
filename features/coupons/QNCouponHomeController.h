#pragma once

#include "base/QNBaseViewController.h"
#include "platform/PageViewControllerDataSource.h"
#include "platform/PageViewControllerDelegate.h"

#include <QList>

class QNCouponDetailController;
class QNCouponListController;
class QNCouponMenuView;

namespace platform {
class PageViewController;
}

// "优惠活动": the all-coupons and my-coupons lists under a two-tab menu, switched by the menu or a
// swipe; switching to my coupons without a login opens the login page and still switches. It
// refreshes both lists on "QNCouponHomeController"; a fetch flow ending from a list brings it
// back to the all-coupons tab.
class QNCouponHomeController : public QNBaseViewController,
                               public platform::PageViewControllerDataSource,
                               public platform::PageViewControllerDelegate {
    Q_OBJECT
    Q_PROPERTY(bool isMy READ isMy WRITE setIsMy)
public:
    static inline const QString Title = QStringLiteral("优惠活动");
    static inline const QString Notification = QStringLiteral("QNCouponHomeController");

    Q_INVOKABLE explicit QNCouponHomeController(QObject* parent = nullptr);
    ~QNCouponHomeController() override;

    bool isMy() const { return m_isMy; }
    void setIsMy(bool isMy) { m_isMy = isMy; }

    QNCouponMenuView* menuView();
    platform::PageViewController* pageViewController();
    const QList<QNCouponListController*>& pageVCArray() const { return m_pages; }
    // The index of the list on show.
    int visibleIndex() const;

    void couponMenuView(QNCouponMenuView* menu);
    // A fetch flow opened from a list ended: back to the all-coupons tab.
    void allCouponController(QNCouponDetailController* detail);

    platform::ViewController* viewControllerBeforeViewController(platform::PageViewController* pager,
                                                                 platform::ViewController* page) override;
    platform::ViewController* viewControllerAfterViewController(platform::PageViewController* pager,
                                                                platform::ViewController* page) override;
    void didFinishAnimating(platform::PageViewController* pager, bool finished,
                            const QList<platform::ViewController*>& previous, bool completed) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void showAllCoupons();

    bool m_isMy = false;
    QNCouponMenuView* m_menuView = nullptr;
    platform::PageViewController* m_pager = nullptr;
    QList<QNCouponListController*> m_pages;
    int m_observer = -1;
};
