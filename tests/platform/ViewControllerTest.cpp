/*
 * Checks view controllers on real widgets: lazy view creation, titles, creation by class name, and
 * presenting and dismissing within a window. CountingPage counts its load hooks and writes its
 * appearance hooks to a log that several pages can share, so one comparison shows the order across
 * pages. The two registered pages serve the class registry tests, one made without arguments and
 * one with them. Controllers handed to a window or presented are made with new and left to their
 * new holder, except where deleting one is the point of the test.
 */
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/TabBarController.h"
#include "platform/TabBarItem.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>

using namespace platform;

namespace {
class CountingPage : public ViewController {
public:
    int loads = 0;
    int didLoads = 0;
    // Borrowed, and null turns recording off. It has to outlive the page, whose hooks write
    // through it.
    QStringList* log = nullptr;
    QString name;

protected:
    void loadView() override
    {
        ++loads;
        // Has to run before the label is made, because the label takes view() as its parent.
        ViewController::loadView();
        new QLabel(QStringLiteral("页面内容"), view());
    }
    void viewDidLoad() override { ++didLoads; }
    void viewWillAppear(bool) override { record(QStringLiteral("willAppear")); }
    void viewDidAppear(bool) override { record(QStringLiteral("didAppear")); }
    void viewWillDisappear(bool) override { record(QStringLiteral("willDisappear")); }
    void viewDidDisappear(bool) override { record(QStringLiteral("didDisappear")); }

private:
    void record(const QString& what)
    {
        if (log)
            log->append(name + QLatin1Char(':') + what);
    }
};

class RegisteredTestPage : public ViewController {
public:
    RegisteredTestPage() { setTitle(QStringLiteral("registered")); }
};

// Made with arguments through its invokable constructor.
class AddressedTestPage : public ViewController {
    Q_OBJECT
public:
    // Spelled out because declaring the constructor below suppresses the implicit default one.
    AddressedTestPage() = default;
    // Q_INVOKABLE enters the constructor in the meta-object, so it can be called with arguments
    // chosen at run time. The default for parent makes a call with two strings enough.
    Q_INVOKABLE AddressedTestPage(const QString& address, const QString& title, QObject* parent = nullptr)
        : ViewController(parent)
        , address(address)
    {
        setTitle(title);
    }
    QString address;
};
} // namespace

// The tests look these classes up by their bare names, exactly as written here.
PLATFORM_REGISTER_VIEW_CONTROLLER(RegisteredTestPage)
PLATFORM_REGISTER_VIEW_CONTROLLER(AddressedTestPage)

TEST(ViewController, ViewLoadsLazilyOnceAndViewDidLoadRunsOnce)
{
    CountingPage page;
    EXPECT_FALSE(page.isViewLoaded());
    // Asking isViewLoaded() must not itself load the view, hence the count is still zero after it.
    EXPECT_EQ(page.loads, 0);
    QWidget* first = page.view();
    QWidget* second = page.view();
    EXPECT_TRUE(page.isViewLoaded());
    EXPECT_EQ(first, second);
    EXPECT_EQ(page.loads, 1);
    EXPECT_EQ(page.didLoads, 1);
    EXPECT_EQ(first->size(), QSize(375, 667));
    EXPECT_EQ(first->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST(ViewController, TitleFeedsNavigationItemAndTabItem)
{
    ViewController page;
    page.setTitle(QStringLiteral("首页"));
    EXPECT_EQ(page.navigationItem()->title(), QStringLiteral("首页"));
    EXPECT_EQ(page.tabBarItem()->title(), QStringLiteral("首页"));
    // Both items were first asked for after the title was set. The tab item exists by now, so this
    // checks that a later title reaches it as well.
    page.setTitle(QStringLiteral("发现"));
    EXPECT_EQ(page.tabBarItem()->title(), QStringLiteral("发现"));
}

TEST(ClassRegistry, MacroRegistersAndUnknownNamesGiveNull)
{
    ClassRegistry& registry = ClassRegistry::shared();
    ASSERT_TRUE(registry.contains(QStringLiteral("RegisteredTestPage")));
    // The caller owns what create returns, so it goes straight into a unique_ptr.
    std::unique_ptr<ViewController> made(registry.create(QStringLiteral("RegisteredTestPage")));
    ASSERT_TRUE(made);
    // dynamic_cast, because this class has no Q_OBJECT and qobject_cast needs one.
    EXPECT_NE(dynamic_cast<RegisteredTestPage*>(made.get()), nullptr);
    EXPECT_EQ(made->title(), QStringLiteral("registered"));
    std::unique_ptr<ViewController> other(registry.create(QStringLiteral("RegisteredTestPage")));
    // Both objects are alive here, so different addresses prove that each call makes a new one.
    EXPECT_NE(other.get(), made.get());

    EXPECT_EQ(registry.create(QStringLiteral("NoSuchController")), nullptr);
    // These are registered without their namespace, while the meta-object reports it:
    // "ViewController" gives an object whose class name is "platform::ViewController".
    for (const char* builtin : {"ViewController", "NavigationController", "TabBarController"}) {
        std::unique_ptr<ViewController> c(registry.create(QString::fromLatin1(builtin)));
        ASSERT_TRUE(c) << builtin;
        EXPECT_EQ(QString::fromLatin1(c->metaObject()->className()),
                  QStringLiteral("platform::") + QLatin1String(builtin));
    }
}

TEST(ClassRegistry, ArgumentsReachTheInvokableConstructorThatTakesThem)
{
    ClassRegistry& registry = ClassRegistry::shared();
    const QVariantList arguments{QStringLiteral("http://127.0.0.1/a"), QStringLiteral("消息")};
    std::unique_ptr<ViewController> made(registry.create(QStringLiteral("AddressedTestPage"), arguments));
    // Gives null for a null pointer as well as for another class, so the assertion below covers
    // both failures.
    auto* page = qobject_cast<AddressedTestPage*>(made.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->address, QStringLiteral("http://127.0.0.1/a"));
    EXPECT_EQ(page->title(), QStringLiteral("消息"));

    // No constructor takes these, the class declares none, or there is no such class.
    EXPECT_EQ(registry.create(QStringLiteral("AddressedTestPage"), {42, QStringLiteral("x")}), nullptr);
    // One argument is too few: address and title have no defaults.
    EXPECT_EQ(registry.create(QStringLiteral("AddressedTestPage"), {QStringLiteral("only one")}), nullptr);
    EXPECT_EQ(registry.create(QStringLiteral("RegisteredTestPage"), arguments), nullptr);
    EXPECT_EQ(registry.create(QStringLiteral("NoSuchController"), arguments), nullptr);
}

TEST(ViewController, PresentCoversTheWindowAndDismissRestores)
{
    // Declared before the window so that it is destroyed after it; the root page keeps its address
    // until then.
    QStringList log;
    auto* root = new CountingPage;
    root->name = QStringLiteral("root");
    root->log = &log;
    Window window;
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    EXPECT_EQ(Window::keyWindow(), &window);
    EXPECT_EQ(log, QStringList({QStringLiteral("root:willAppear"), QStringLiteral("root:didAppear")}));
    log.clear();

    auto* modal = new CountingPage;
    modal->name = QStringLiteral("modal");
    modal->log = &log;
    auto* nav = new NavigationController(modal);
    bool completed = false;
    // Animated, yet the next line expects the completion to have run: the presentation is finished
    // when the call returns.
    root->presentViewController(nav, true, [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(root->presentedViewController(), nav);
    EXPECT_EQ(nav->presentingViewController(), root);
    // modal was not presented itself. It answers for the navigation controller that holds it.
    EXPECT_EQ(modal->presentingViewController(), root);
    // The presented view is a child of the window and not of the root's view, which is hidden
    // while covered.
    EXPECT_EQ(nav->view()->parentWidget(), &window);
    EXPECT_EQ(nav->view()->geometry(), window.rect());
    EXPECT_TRUE(nav->view()->isVisible());
    // Both "will" hooks come before both "did" hooks, with the leaving page first in each pair.
    // The navigation controller passes its own appearance on to modal, the page it shows.
    EXPECT_EQ(log,
              QStringList({QStringLiteral("root:willDisappear"), QStringLiteral("modal:willAppear"),
                           QStringLiteral("root:didDisappear"), QStringLiteral("modal:didAppear")}));
    log.clear();

    // Taken before the dismissal, because a QPointer turns null when its object is destroyed and
    // so shows the release later.
    QPointer<NavigationController> navGuard(nav);
    // Called on the inner page, yet it takes away the whole navigation controller that root
    // presented.
    modal->dismissViewController(false);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(log,
              QStringList({QStringLiteral("modal:willDisappear"), QStringLiteral("root:willAppear"),
                           QStringLiteral("modal:didDisappear"), QStringLiteral("root:didAppear")}));
    EXPECT_TRUE(root->view()->isVisible());
    // Nobody kept the dismissed page: it is released.
    EXPECT_TRUE(testsupport::waitUntil([&] { return navGuard.isNull(); }, 1000));
}

TEST(Window, RootFillsThePhoneSizedWindow)
{
    Window window;
    EXPECT_EQ(window.size(), QSize(375, 667));
    auto* root = new ViewController;
    window.setRootViewController(root);
    // As a child of the window, the controller is deleted together with it, so the test does not
    // delete it.
    EXPECT_EQ(root->parent(), &window);
    EXPECT_EQ(root->view()->geometry(), QRect(0, 0, 375, 667));
}

TEST(ViewController, DeletingAPresentedPageUncoversThePresenter)
{
    auto* root = new ViewController;
    Window window;
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    auto* modal = new ViewController;
    root->presentViewController(modal, false);
    EXPECT_FALSE(root->view()->isVisible());
    // No dismissal comes first: deleting the page must by itself clear the presenter's pointer and
    // show its view again. Both are checked at once, without running the event loop.
    delete modal;
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(root->view()->isVisible());
    // A second presentation works again.
    auto* again = new ViewController;
    root->presentViewController(again, false);
    EXPECT_EQ(root->presentedViewController(), again);
    root->dismissViewController(false);
    EXPECT_TRUE(root->view()->isVisible());
}

#include "ViewControllerTest.moc"
