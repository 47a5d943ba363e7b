/*
 * Builds the community page and keeps its column menu and its sideways pages in step. viewDidLoad
 * lays out the menu, the paging area and the compose button, and reloadDataSourceMenu asks for the
 * columns and then fills both the menu and the paging area from one list, so tab i and page i
 * belong to the same column. A swipe that comes to rest reaches the menu through
 * scrollViewDidEndDecelerating, and a menu choice reaches the paging area through
 * communityMenuViewCurrentPage. The widget getters create on first use and hold guarded pointers,
 * while the widgets get their parent in viewDidLoad.
 */
#include "features/community/QNCommunityHomeController.h"

#include "base/QNHUD.h"
#include "base/QNImageExtension.h"
#include "base/QNNavigationController.h"
#include "base/QNViewExtension.h"
#include "features/account/QNUserTool.h"
#include "features/community/QNBelowBarsView.h"
#include "features/community/QNCommunityDataController.h"
#include "features/community/QNCommunityStyle.h"
#include "features/community/QNComposeViewController.h"
#include "platform/AnalyticsService.h"
#include "platform/ClassRegistry.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "services/station/QNCommunityTool.h"

#include <cmath>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNCommunityHomeController)

QNCommunityHomeController::QNCommunityHomeController(QObject* parent)
    : QNBaseViewController(parent)
{
}

QNCommunityMenuView* QNCommunityHomeController::menuView()
{
    // The guarded pointer turns null if the widget is destroyed, so a later call builds a new menu
    // instead of returning a dangling one.
    if (!m_menuView) {
        const int W = platform::Screen::mainScreen().width();
        // The factors come to a tenth of the screen width: 320 gives a strip 32 high, 414 gives
        // 41.4, rounded to 41.
        auto* menu = new QNCommunityMenuView(QRect(0, 0, W, int(std::lround(W * 0.0625 * 1.6))));
        menu->setMyDelegate(this);
        m_menuView = menu;
    }
    return m_menuView;
}

platform::ScrollView* QNCommunityHomeController::scrollView()
{
    if (!m_scrollView) {
        auto* scroll = new platform::ScrollView;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setPagingEnabled(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setDelegate(this);
        m_scrollView = scroll;
    }
    return m_scrollView;
}

// Works from the centre: on a 320 x 568 screen a 60 x 60 button has its centre at y = 568 - 30 -
// 64 - 15 = 459, so its frame starts at (130, 429). The 64 is the same amount viewDidLoad takes
// off the screen height for the paging area.
QRect QNCommunityHomeController::composeButtonFrame(const QSize& size)
{
    const QSize screen = platform::Screen::mainScreen().size();
    const double centerY = screen.height() - size.height() / 2.0 - 64 - 15;
    return QNViewExtension::alignedFrame(
        QRectF(QPointF(screen.width() / 2.0 - size.width() / 2.0, centerY - size.height() / 2.0), QSizeF(size)));
}

platform::Button* QNCommunityHomeController::composeBtn()
{
    if (!m_composeBtn) {
        auto* button = new platform::Button;
        button->setBackgroundImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_tipoff_normal")));
        button->setBackgroundImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_tipoff_pressed")),
                                   platform::ControlState::Highlighted);
        connect(button, &platform::Button::clicked, this, &QNCommunityHomeController::composeCommunity);
        m_composeBtn = button;
    }
    return m_composeBtn;
}

QList<QNCommunityDataController*> QNCommunityHomeController::columnPages() const
{
    QList<QNCommunityDataController*> pages;
    // Child controllers of another kind are skipped by the cast.
    for (platform::ViewController* child : childViewControllers()) {
        if (auto* page = qobject_cast<QNCommunityDataController*>(child))
            pages.append(page);
    }
    return pages;
}

void QNCommunityHomeController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_pageName_communityClick"));
    setTitle(Title);
    platform::ViewColors::setBackgroundColor(view(), QNCommunityStyle::color(QStringLiteral("#eeeeee")));
    auto* content = new QNBelowBarsView(view());
    m_contentView = content;

    QNCommunityMenuView* menu = menuView();
    menu->setParent(content);
    menu->show();
    // Needs m_contentView and the menu in place, because the loading HUD is shown in the one and
    // the answer fills the other.
    reloadDataSourceMenu();

    const QSize screen = platform::Screen::mainScreen().size();
    platform::ScrollView* scroll = scrollView();
    scroll->setParent(content);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a menu 32 high at y = 0
    // has bottom 31, and the pages start at 32.
    scroll->setGeometry(0, menu->geometry().bottom() + 1, screen.width(), screen.height() - 64 - menu->height());
    scroll->show();

    platform::Button* compose = composeBtn();
    compose->setParent(content);
    compose->setGeometry(composeButtonFrame(compose->currentBackgroundImage().deviceIndependentSize().toSize()));
    compose->show();
    // The button overlaps the paging area, its sibling, and has to stay above it to be seen and
    // pressed. Pages added later go into the paging area and so cannot cover it.
    compose->raise();
}

void QNCommunityHomeController::reloadDataSourceMenu()
{
    QNHUD::showHudInView(this, m_contentView, QStringLiteral("正在加载栏目..."));
    // The request may outlive this controller, so both callbacks hold a guarded pointer and do
    // nothing once it is gone.
    QPointer<QNCommunityHomeController> self(this);
    QNCommunityTool::columnsSuccess(
        [self](const std::optional<QList<QNColumn>>& columns) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            // An answer without a list is handled as an empty one: no tabs, no pages and a content
            // width of 0.
            const QList<QNColumn> list = columns.value_or(QList<QNColumn>());
            self->menuView()->reloadDataSource(list);
            platform::ScrollView* scroll = self->scrollView();
            const int width = scroll->width();
            const int height = scroll->height();
            // Pages stand side by side, one paging width each: at a width of 320 the third page
            // starts at x = 640, and three columns make a content width of 960. The size is read
            // when the answer arrives, so the geometry from viewDidLoad must be set by then.
            for (int i = 0; i < list.size(); ++i) {
                QNCommunityDataController* page = QNCommunityDataController::initWithData(QVariant::fromValue(list[i]));
                self->addChildViewController(page);
                page->view()->setGeometry(i * width, 0, width, height);
                scroll->addSubview(page->view());
                page->view()->show();
            }
            scroll->setContentSize(QSizeF(width * list.size(), height));
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            QNHUD::showHint(QNUserTool::userDesp());
        });
}

void QNCommunityHomeController::scrollViewDidEndDecelerating(platform::ScrollView* scrollView)
{
    // The page is the offset in whole widths: 640 / 320 gives 2. The check avoids dividing by zero
    // before layout. setCurrentPage calls back here through the delegate only when the page
    // differs from the current one, so coming to rest on the same page changes nothing.
    if (scrollView->width() > 0)
        menuView()->setCurrentPage(qint64(scrollView->contentOffset().x() / scrollView->width()));
}

void QNCommunityHomeController::communityMenuViewCurrentPage(QNCommunityMenuView*, int currentPage)
{
    platform::ScrollView* scroll = scrollView();
    scroll->setContentOffset(QPointF(currentPage * scroll->width(), 0), false);
}

void QNCommunityHomeController::composeCommunity()
{
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        // The press ends with the login page; this method does not go on to the compose page
        // afterwards.
        return;
    }
    presentCompose(this);
}

void QNCommunityHomeController::presentCompose(platform::ViewController* page)
{
    auto* compose = new QNComposeViewController;
    compose->setTitle(QStringLiteral("发布爆料"));
    page->presentViewController(new QNNavigationController(compose), true);
}
