/*
 * Ties a column menu to a swipeable set of pages and keeps the two in step. Loading the view
 * builds the menu, asks for the columns, then adds the pager and the compose button. When the
 * columns arrive they fill the menu and a new model controller, which supplies the pages. From
 * then on control runs both ways: a chosen tab sets the page, and a completed swipe sets the tab.
 */
#include "features/community/QNCommunityController.h"

#include "base/QNHUD.h"
#include "base/QNImageExtension.h"
#include "features/account/QNUserTool.h"
#include "features/community/QNBelowBarsView.h"
#include "features/community/QNCommunityDataController.h"
#include "features/community/QNCommunityHomeController.h"
#include "features/community/QNCommunityStyle.h"
#include "platform/ClassRegistry.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "services/station/QNCommunityTool.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNCommunityController)

QNCommunityController::QNCommunityController(QObject* parent)
    : platform::ViewController(parent)
{
}

void QNCommunityController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    setTitle(QNCommunityHomeController::Title);
    platform::ViewColors::setBackgroundColor(view(), QNCommunityStyle::color(QStringLiteral("#eeeeee")));
    auto* content = new QNBelowBarsView(view());
    m_contentView = content;
    const int W = platform::Screen::mainScreen().width();
    auto* menu = new QNCommunityMenuView(QRect(0, 0, W, 32), content);
    menu->setMyDelegate(this);
    menu->show();
    m_menuView = menu;

    // The answer can come after the page is gone; the guarded pointer is null by then and both
    // callbacks return without touching it.
    QPointer<QNCommunityController> self(this);
    QNCommunityTool::columnsSuccess(
        [self](const std::optional<QList<QNColumn>>& columns) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            // A missing list is treated as an empty one, so the menu and the model are still
            // rebuilt.
            self->columnsArrived(columns.value_or(QList<QNColumn>()));
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            QNHUD::showHint(QNUserTool::userDesp());
        });

    auto* pages = new platform::PageViewController;
    pages->setDelegate(this);
    addChildViewController(pages);
    pages->view()->setParent(content);
    // The pages take what the menu leaves: with a content height of 504 and the 32-point menu they
    // start at 32 and are 472 high.
    pages->view()->setGeometry(0, menu->height(), content->width(), content->height() - menu->height());
    pages->view()->show();
    pages->addGestureView(content);
    m_pageViewController = pages;

    auto* compose = new platform::Button(content);
    compose->setBackgroundImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_tipoff_normal")));
    compose->setBackgroundImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_tipoff_pressed")),
                                platform::ControlState::Highlighted);
    compose->setGeometry(QNCommunityHomeController::composeButtonFrame(
        compose->currentBackgroundImage().deviceIndependentSize().toSize()));
    connect(compose, &platform::Button::clicked, this, &QNCommunityController::composeCommunity);
    compose->show();
    // The pager's view covers the same area, so the button has to be raised to stay visible and
    // clickable.
    compose->raise();
    m_composeBtn = compose;
}

void QNCommunityController::columnsArrived(const QList<QNColumn>& columns)
{
    m_menuView->reloadDataSource(columns);
    // The former model is deleted before its replacement is made; on the first call the pointer is
    // null and delete does nothing.
    delete m_modelController;
    m_modelController = new QNCommunityModelController(columns, this);
    reloadDataSourceMenuController();
}

// Shows the first page without animation and connects the model as the pager's source. It returns
// early until both the model and the pager exist, and a null first page is skipped.
void QNCommunityController::reloadDataSourceMenuController()
{
    if (!m_modelController || !m_pageViewController)
        return;
    if (QNCommunityDataController* first = m_modelController->viewControllerAtIndex(0))
        m_pageViewController->setViewControllers({first}, platform::PageViewController::NavigationDirection::Forward,
                                                 false);
    m_pageViewController->setDataSource(m_modelController);
}

void QNCommunityController::communityMenuViewCurrentPage(QNCommunityMenuView*, int currentPage)
{
    if (!m_modelController || !m_pageViewController)
        return;
    QNCommunityDataController* chosen = m_modelController->viewControllerAtIndex(currentPage);
    if (!chosen)
        return;
    const QList<platform::ViewController*> shown = m_pageViewController->viewControllers();
    // With no page shown, current is -1, which is below every tab index from 0 up, so the slide
    // goes forward.
    const int current = shown.isEmpty() ? -1 : m_modelController->indexOfViewController(shown.first());
    // From page 3 to tab 1 the slide is reversed, from 1 to 3 it goes forward; choosing the page
    // already shown counts as reverse.
    m_pageViewController->setViewControllers({chosen},
                                             current >= currentPage
                                                 ? platform::PageViewController::NavigationDirection::Reverse
                                                 : platform::PageViewController::NavigationDirection::Forward,
                                             true);
}

void QNCommunityController::didFinishAnimating(platform::PageViewController* pageViewController, bool finished,
                                               const QList<platform::ViewController*>&, bool completed)
{
    // A swipe that is let go halfway reports completed as false, and the menu must then stay on
    // the old tab.
    if (!finished || !completed || !m_modelController)
        return;
    const QList<platform::ViewController*> shown = pageViewController->viewControllers();
    // The tab is worked out from the page now shown, not from the previous pages passed in.
    if (!shown.isEmpty())
        m_menuView->setCurrentPage(m_modelController->indexOfViewController(shown.first()));
}

void QNCommunityController::composeCommunity()
{
    QNCommunityHomeController::presentCompose(this);
}
