#pragma once

#include "platform/RemoteControlEvent.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace platform {

class NavigationController;
class NavigationItem;
class Storyboard;
class StoryboardSegue;
class TabBarController;
class TabBarItem;

// The base of every page (the phone's view controller).
//
// View: made lazily on the first call of view(): loadView() (default: a plain white QWidget
// of the screen's size), then viewDidLoad(), once. A container puts a child's view over its
// whole area (pages reach under the translucent status, navigation and tab
// bars, so content that must show starts at 64 points from the top).
//
// Appearance: viewWillAppear/viewDidAppear/viewWillDisappear/viewDidDisappear are called by
// the containers, the window (for its root) and presentation, through
// beginAppearanceTransition()/endAppearanceTransition(), which also forward them to the
// children on screen (a navigation controller's top page, a tab controller's selected page).
// They are called synchronously within push, pop, selection and presentation; animations
// are only visual.
//
// Ownership: containers take the QObject ownership of the pages they hold (and a presenter of
// the page it presents). A page that leaves its container (popped, replaced, dismissed,
// removed from its parent) and has not been given to another container or another QObject
// parent before the event loop next runs is deleted, as the phone releases it. To keep a
// popped page for later, setParent() it to something of your own.
class ViewController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool hidesBottomBarWhenPushed READ hidesBottomBarWhenPushed WRITE setHidesBottomBarWhenPushed)
    Q_PROPERTY(QString storyboardIdentifier READ storyboardIdentifier)
public:
    enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

    explicit ViewController(QObject* parent = nullptr);
    ~ViewController() override;

    // --- view
    QWidget* view();
    bool isViewLoaded() const { return !m_view.isNull(); }
    // Sets the view (from loadView(), or to replace it); the controller owns it.
    void setView(QWidget* view);
    // The page whose view this is (the phone's next responder of a page's view), or nullptr.
    static ViewController* forView(const QWidget* view);
    // The controller whose view is this widget or its nearest ancestor with one (the phone's
    // responder chain from a view to its controller), or nullptr.
    static ViewController* viewControllerOfView(const QWidget* widget);

    // --- appearance
    AppearanceState appearanceState() const { return m_appearance; }
    // True between viewWillAppear and viewWillDisappear (the page is on screen or coming).
    bool isAppearingOrAppeared() const
    {
        return m_appearance == AppearanceState::Appearing || m_appearance == AppearanceState::Appeared;
    }
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();

    // --- remote control
    // A page that handles remote-control events takes them before the application delegate
    // while it is on screen (from its viewWillAppear to its viewWillDisappear); of several such
    // pages the one that appeared last takes them. Once none is on screen the delegate gets
    // them again.
    bool handlesRemoteControlEvents() const { return m_handlesRemoteControlEvents; }
    virtual void remoteControlReceivedWithEvent(const RemoteControlEvent& event) { Q_UNUSED(event); }
    // The page that takes remote-control events now, or nullptr.
    static ViewController* remoteControlResponder();

    // --- titles and items
    QString title() const { return m_title; }
    // Also sets the navigation item's title and, when it exists, the tab bar item's title.
    void setTitle(const QString& title);
    NavigationItem* navigationItem();
    // The page's tab item, made with the page's title on first read unless one was set.
    virtual TabBarItem* tabBarItem();
    void setTabBarItem(TabBarItem* item);
    bool hasOwnTabBarItem() const { return !m_tabBarItem.isNull(); }

    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBarWhenPushed = hides; }

    // --- containment
    ViewController* parentViewController() const { return m_parentViewController; }
    QList<ViewController*> childViewControllers() const { return m_children; }
    // Makes the controller a child (the caller places its view); calls will/didMove.
    void addChildViewController(ViewController* child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* parent) { Q_UNUSED(parent); }
    virtual void didMoveToParentViewController(ViewController* parent) { Q_UNUSED(parent); }
    // The nearest navigation / tab bar controller among this page and its ancestors (through
    // the presenting page for a presented one without its own).
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;

    // --- presentation (modal pages cover the window's content)
    void presentViewController(ViewController* controller, bool animated, std::function<void()> completion = {});
    // On a presenting page: dismisses what it presents; on a presented page (or a page inside
    // one): dismisses that presented page. The completion runs when done.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    ViewController* presentedViewController() const { return m_presented; }
    ViewController* presentingViewController() const;

    // --- storyboard
    QString storyboardIdentifier() const { return m_storyboardIdentifier; }
    void setStoryboardIdentifier(const QString& identifier) { m_storyboardIdentifier = identifier; }
    // The storyboard this page was instantiated from, or nullptr.
    std::shared_ptr<Storyboard> storyboard() const { return m_storyboard; }
    void setStoryboard(std::shared_ptr<Storyboard> storyboard) { m_storyboard = std::move(storyboard); }
    // Makes the page of the scene that this page's storyboard scene names for the segue, lets
    // prepareForSegue() see it, then performs the segue. A segue the scene does not name (or a
    // page from no storyboard) writes one console line and does nothing.
    void performSegueWithIdentifier(const QString& identifier, QObject* sender);
    // Called before a segue from this page is performed; the base does nothing.
    virtual void prepareForSegue(StoryboardSegue& segue, QObject* sender)
    {
        Q_UNUSED(segue);
        Q_UNUSED(sender);
    }

    // The heights of the bars over and under the page's view: the status bar plus the
    // navigation bar while the page's navigation controller shows one; the tab bar while the
    // page's tab bar controller shows one.
    int topLayoutGuideLength() const;
    int bottomLayoutGuideLength() const;

    // As on the phone, a page's scroll view that reaches under its navigation bar keeps its
    // content clear of the bar: the first direct child of the view that is a scroll view (a
    // pager, which pages sideways, excepted) gets as its barsInset() top the part of it that
    // lies under the status and navigation bars. Updated when the page appears, when its view
    // is resized and when the bar shows or hides. A page that places its content clear of the
    // bars itself turns this off.
    bool automaticallyAdjustsScrollViewInsets() const { return m_adjustsScrollViewInsets; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts);
    void adjustScrollViewInsets();

    // True when the tab bar should be hidden while this page is a tab's selected page
    // (a navigation controller answers from its stack).
    virtual bool prefersBottomBarHidden() const { return false; }

signals:
    void titleChanged(const QString& title);
    // The tab bar item was replaced (or, for a navigation controller, the item it shows).
    void tabBarItemChanged();

protected:
    // Makes the view; an override calls setView(). The default is a plain white widget.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
    // Called when the view is resized (containers place their children here).
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}

    void setHandlesRemoteControlEvents(bool handles) { m_handlesRemoteControlEvents = handles; }

    // The children that receive the forwarded appearance callbacks.
    virtual QList<ViewController*> childViewControllersForAppearance() const { return {}; }

    // For containers: take or give up a child (QObject ownership, parent link, children list).
    void adoptChild(ViewController* child);
    void releaseChild(ViewController* child);
    // Deletes the controller soon unless someone adopted it in between (see the class note).
    static void releaseLater(ViewController* controller, QObject* formerOwner);
    // Takes a page's view off the screen. Its input loses the focus first: hiding a focused
    // widget would hand the focus (and the keyboard) to a widget of the page that shows next.
    static void hideView(QWidget* view);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dismissPresented(bool animated);

    QPointer<QWidget> m_view;
    bool m_loadingView = false;
    AppearanceState m_appearance = AppearanceState::Disappeared;
    bool m_transitionAnimated = false;
    bool m_handlesRemoteControlEvents = false;
    QString m_title;
    NavigationItem* m_navigationItem = nullptr;
    QPointer<TabBarItem> m_tabBarItem;
    bool m_hidesBottomBarWhenPushed = false;
    bool m_adjustsScrollViewInsets = true;
    QPointer<ViewController> m_parentViewController;
    QList<ViewController*> m_children;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
    QPointer<ViewController> m_coveredByPresentation; // on a presented page: the page it covers
    QString m_storyboardIdentifier;
    std::shared_ptr<Storyboard> m_storyboard;
};

} // namespace platform
