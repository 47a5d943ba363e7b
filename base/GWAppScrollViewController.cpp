/*
 * Makes room for the keyboard in a scrolling page. Loading the view registers both keyboard
 * handlers; showing adds the keyboard's height to the bottom inset, and hiding puts the remembered
 * inset back. Both do nothing unless the page is visible and has a scroll view.
 */
#include "base/GWAppScrollViewController.h"

#include "platform/KeyboardNotifier.h"
#include "platform/NavigationController.h"

GWAppScrollViewController::GWAppScrollViewController(QObject* parent)
    : ZRAppBaseViewController(parent)
{
}

void GWAppScrollViewController::viewDidLoad()
{
    ZRAppBaseViewController::viewDidLoad();
    observeKeyboard([this](const platform::Notification& n) { keyboardWillShow(n); },
                    [this](const platform::Notification& n) { keyboardWillHide(n); });
    setEndsEditingOnTouch(true);
}

bool GWAppScrollViewController::isVisiblePage() const
{
    platform::NavigationController* navigation = navigationController();
    return navigation && navigation->visibleViewController() == this;
}

void GWAppScrollViewController::keyboardWillShow(const platform::Notification& notification)
{
    platform::ScrollView* view = scrollView();
    if (!isVisiblePage() || !view)
        return;
    const double height = platform::KeyboardNotifier::keyboardFrameEnd(notification).height();
    // Remembered once, so a repeated notification, as when the keyboard changes height, starts
    // from the original inset instead of adding up: a bottom of 10 with heights 216 and then 258
    // gives 226, then 268.
    if (!m_originalInset)
        m_originalInset = view->contentInset();
    platform::EdgeInsets inset = *m_originalInset;
    inset.bottom += height;
    view->setContentInset(inset);
}

void GWAppScrollViewController::keyboardWillHide(const platform::Notification& notification)
{
    Q_UNUSED(notification);
    platform::ScrollView* view = scrollView();
    // Without a stored inset there is nothing to restore.
    if (!isVisiblePage() || !view || !m_originalInset)
        return;
    view->setContentInset(*m_originalInset);
}
