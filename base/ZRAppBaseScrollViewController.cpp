/*
 * Gives a page a scroll view as its whole view and moves the bottom inset with the keyboard. The
 * scroll view is either built on loading or handed in; both ways store it as the controller's view
 * and in m_scrollView, which the keyboard handlers use.
 */
#include "base/ZRAppBaseScrollViewController.h"

#include "platform/KeyboardNotifier.h"
#include "platform/Screen.h"

ZRAppBaseScrollViewController::ZRAppBaseScrollViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

platform::ScrollView* ZRAppBaseScrollViewController::scrollView()
{
    // Called for its effect, not its result: loading the view is what lets loadView() fill
    // m_scrollView.
    view();
    return m_scrollView;
}

void ZRAppBaseScrollViewController::setScrollView(platform::ScrollView* scrollView)
{
    m_scrollView = scrollView;
    setView(scrollView);
}

void ZRAppBaseScrollViewController::loadView()
{
    auto* scroll = new platform::ScrollView;
    scroll->resize(platform::Screen::mainScreen().size());
    m_scrollView = scroll;
    setView(scroll);
}

void ZRAppBaseScrollViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    // The handlers are virtual, so the lambdas reach a subclass's override.
    observeKeyboard([this](const platform::Notification& n) { keyboardWillShow(n); },
                    [this](const platform::Notification& n) { keyboardWillHide(n); });
    setEndsEditingOnTouch(true);
}

void ZRAppBaseScrollViewController::keyboardWillShow(const platform::Notification& notification)
{
    if (m_scrollView)
        m_scrollView->setContentInset({0, 0, platform::KeyboardNotifier::keyboardFrameEnd(notification).height(), 0});
}

void ZRAppBaseScrollViewController::keyboardWillHide(const platform::Notification& notification)
{
    Q_UNUSED(notification);
    if (m_scrollView)
        m_scrollView->setContentInset({});
}
