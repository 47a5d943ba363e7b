#pragma once

#include "features/community/QNCommunityMenuView.h"
#include "features/community/QNCommunityModelController.h"
#include "platform/Button.h"
#include "platform/PageViewController.h"
#include "platform/PageViewControllerDelegate.h"
#include "platform/ViewController.h"

#include <QPointer>

// The second community home, which nothing opens: a 32-point column menu above a page view
// controller of the column lists (QNCommunityModelController as its source); a tab shows its
// page, sliding the way that leads there, and a finished swipe moves the tab. Its compose button
// presents the compose page without a login check.
class QNCommunityController : public platform::ViewController,
                              public platform::PageViewControllerDelegate,
                              public QNCommunityMenuViewDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNCommunityController(QObject* parent = nullptr);

    QNCommunityMenuView* menuView() const { return m_menuView; }
    platform::PageViewController* pageViewController() const { return m_pageViewController; }
    QNCommunityModelController* modelController() const { return m_modelController; }
    platform::Button* composeBtn() const { return m_composeBtn; }

    void reloadDataSourceMenuController();
    void composeCommunity();

    void communityMenuViewCurrentPage(QNCommunityMenuView* menuView, int currentPage) override;
    void didFinishAnimating(platform::PageViewController* pageViewController, bool finished,
                            const QList<platform::ViewController*>& previousViewControllers, bool completed) override;

protected:
    void viewDidLoad() override;

private:
    void columnsArrived(const QList<QNColumn>& columns);

    QPointer<QWidget> m_contentView;
    QPointer<QNCommunityMenuView> m_menuView;
    QPointer<platform::PageViewController> m_pageViewController;
    QPointer<QNCommunityModelController> m_modelController;
    QPointer<platform::Button> m_composeBtn;
};
