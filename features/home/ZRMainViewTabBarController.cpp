/*
 * Sets up three tabs, home, discovery and personal, and opens a web page when a message
 * notification carries an address. Each page's getter makes it on the first call, from the
 * storyboard and identifier in the app's configuration, and hands out the same one afterwards.
 * viewDidLoad() sets the tint, then makes and installs the pages, and last starts to observe
 * messages, which the destructor ends.
 */
#include "features/home/ZRMainViewTabBarController.h"

#include "app/AppLogging.h"
#include "base/QNNavigationController.h"
#include "base/ZRAppConfig.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "platform/Storyboard.h"
#include "platform/TabBar.h"
#include "platform/TabBarItem.h"
#include "platform/Window.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRMainViewTabBarController)

ZRMainViewTabBarController::ZRMainViewTabBarController(QObject* parent)
    : platform::TabBarController(parent)
{
}

ZRMainViewTabBarController::~ZRMainViewTabBarController()
{
    // Ends what viewDidLoad() began, so that no notification is sent to a destroyed object.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

platform::TabBarItem* ZRMainViewTabBarController::makeTabItem(const QString& title, const QString& normalImage,
                                                              const QString& selectedImage)
{
    const platform::Bundle& bundle = platform::Bundle::mainBundle();
    auto* item = new platform::TabBarItem(title, bundle.imageNamed(normalImage), bundle.imageNamed(selectedImage));
    item->setRenderingOriginal(true);
    platform::TextAttributes selected;
    // Copies the bar's tint as it is now. An item made before viewDidLoad() sets the tint would
    // keep the earlier colour.
    selected.color = tabBar()->tintColor();
    item->setTitleTextAttributes(selected, platform::ControlState::Selected);
    return item;
}

// When the storyboard or the identifier yields no page, an empty one with the tab's title takes
// its place and a warning is logged. The result is therefore never null, and the bar keeps its
// three tabs in order even with a wrong configuration.
platform::ViewController* ZRMainViewTabBarController::makeTabPage(const QString& storyboard, const QString& identifier,
                                                                  const QString& title, const QString& normalImage,
                                                                  const QString& selectedImage, int tag,
                                                                  bool wrapInNavigation)
{
    platform::ViewController* page = nullptr;
    if (auto board = platform::Storyboard::storyboardWithName(storyboard))
        page = board->instantiateViewControllerWithIdentifier(identifier);
    if (!page) {
        qCWarning(lcApp) << "tab page" << identifier << "of storyboard" << storyboard << "could not be made";
        page = new platform::ViewController;
        page->setTitle(title);
    }
    platform::TabBarItem* item = makeTabItem(title, normalImage, selectedImage);
    item->setTag(tag);
    page->setTabBarItem(item);
    // With wrapping the caller gets a navigation controller built around the page, not the page
    // itself. The home tab asks for this, the other two do not.
    if (!wrapInNavigation)
        return page;
    return new QNNavigationController(page);
}

platform::ViewController* ZRMainViewTabBarController::homeViewController()
{
    if (!m_homeViewController) {
        // The configuration is read only while the page is being made, so a later change does not
        // reach a page that exists.
        const ZRAppConfigModules& m = ZRAppConfig::shareInstance().modules();
        m_homeViewController = makeTabPage(m.mainStoryBoard(), m.mainStoryBoardInitialViewControllerID(),
                                           QStringLiteral("首页"), QStringLiteral("MainView_MainTabBarIconNormal"),
                                           QStringLiteral("MainView_MainTabBarIconSelected"), 0, true);
        // As a child of this controller the page is deleted along with it.
        m_homeViewController->setParent(this);
    }
    return m_homeViewController;
}

platform::ViewController* ZRMainViewTabBarController::discoveryViewController()
{
    if (!m_discoveryViewController) {
        const ZRAppConfigModules& m = ZRAppConfig::shareInstance().modules();
        m_discoveryViewController = makeTabPage(m.discoveryStoryBoard(), m.discoveryStoryBoardInitialViewControllerID(),
                                                QStringLiteral("发现"), QStringLiteral("MainView_FindTabBarIconNormal"),
                                                QStringLiteral("MainView_FindTabBarIconSelected"), 1, false);
        m_discoveryViewController->setParent(this);
    }
    return m_discoveryViewController;
}

platform::ViewController* ZRMainViewTabBarController::mineViewController()
{
    if (!m_mineViewController) {
        const ZRAppConfigModules& m = ZRAppConfig::shareInstance().modules();
        m_mineViewController =
            makeTabPage(m.mineStoryBoard(), m.mineStoryBoardInitialViewControllerID(), QStringLiteral("个人中心"),
                        QStringLiteral("MainView_PersonTabBarIconNormal"),
                        QStringLiteral("MainView_PersonTabBarIconSelected"), 2, false);
        m_mineViewController->setParent(this);
    }
    return m_mineViewController;
}

QList<platform::ViewController*> ZRMainViewTabBarController::allViewControllers()
{
    // This is the order of the tabs, and it agrees with the tags 0, 1 and 2 given to their items;
    // change both together.
    return {homeViewController(), discoveryViewController(), mineViewController()};
}

void ZRMainViewTabBarController::viewDidLoad()
{
    platform::TabBarController::viewDidLoad();
    // Has to come before allViewControllers(), since makeTabItem() takes the colour of a selected
    // title from here.
    tabBar()->setTintColor(QColor(TabTint));
    platform::TextAttributes normal;
    QFont helvetica(QStringLiteral("Helvetica"));
    helvetica.setPixelSize(14);
    normal.font = helvetica;
    // Goes to the shared appearance object and not to the single items, which get only their
    // selected colour in makeTabItem().
    platform::TabBarItem::appearance()->setTitleTextAttributes(normal, platform::ControlState::Normal);
    setViewControllers(allViewControllers());
    platform::NotificationCenter::defaultCenter().addObserver(MessageCenterNotification, this,
                                                              &ZRMainViewTabBarController::OnMessageCenterNoti);
}

void ZRMainViewTabBarController::OnMessageCenterNoti(const platform::Notification& notification)
{
    // A message that names an application carries no address: there is no page to open.
    const int type = notification.object.typeId();
    if (type != QMetaType::QVariantList && type != QMetaType::QStringList)
        return;
    // The title comes first and the address second, the reverse of the order in which the web page
    // takes them.
    const QVariantList pair = notification.object.toList();
    // value() gives an empty variant past the end, so a list that is too short yields empty
    // strings here and is turned away by the check below.
    const QString title = pair.value(0).toString();
    const QString address = pair.value(1).toString();
    if (pair.size() < 2 || address.isEmpty())
        return;
    // The page belongs to the web pages, which the registry makes.
    if (platform::ViewController* page =
            platform::ClassRegistry::shared().create(QStringLiteral("ZRPushWebViewController"), {address, title}))
        push(page);
}

// Chooses no tab itself but leaves it to the window to find the visible stack; of the pages made
// here, only home is given a navigation controller.
void ZRMainViewTabBarController::push(platform::ViewController* controller)
{
    platform::Window::pushOnVisibleNavigationStack(controller, true, this);
}
