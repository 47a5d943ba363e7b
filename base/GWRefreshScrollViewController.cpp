/*
 * Runs a scrolling page whose refresh controls and scroll view are made on demand. Each scroll or
 * drag event passes through the control getters, so the first event is enough to create and attach
 * the controls that are enabled. A control's valueChanged then comes back to the page's virtual
 * hook. The keyboard handlers share one saved inset, which exists from the first show until the
 * next hide.
 */
#include "base/GWRefreshScrollViewController.h"

#include "base/PRRefreshControl.h"
#include "platform/KeyboardNotifier.h"
#include "platform/ScrollView.h"

GWRefreshScrollViewController::GWRefreshScrollViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

// The parent check leaves a placed scroll view to its parent widget, so it is not deleted twice.
GWRefreshScrollViewController::~GWRefreshScrollViewController()
{
    // A scroll view the subclass never placed belongs to nobody else.
    if (m_scrollView && !m_scrollView->parentWidget())
        delete m_scrollView.data();
}

void GWRefreshScrollViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    observeKeyboard([this](const platform::Notification& n) { keyboardWillShow(n); },
                    [this](const platform::Notification& n) { keyboardWillHide(n); });
    setEndsEditingOnTouch(true);
}

platform::ScrollView* GWRefreshScrollViewController::scrollView()
{
    // The QPointer becomes null if the view is destroyed elsewhere, and the next read then makes a
    // new one.
    if (!m_scrollView) {
        auto* scroll = new platform::ScrollView;
        scroll->setGeometry(view()->rect());
        scroll->setDelegate(this);
        m_scrollView = scroll;
    }
    return m_scrollView;
}

PRRefreshControl* GWRefreshScrollViewController::makeControl(
    PRRefreshControl* control, void (GWRefreshScrollViewController::*hook)(PRRefreshControl*))
{
    // Calling through the member pointer still dispatches virtually, so a subclass's override of
    // the hook runs. With the page as context, the connection ends when the page is destroyed.
    connect(control, &PRRefreshControl::valueChanged, this, [this, hook](PRRefreshControl* c) { (this->*hook)(c); });
    if (platform::ScrollView* scroll = scrollView())
        scroll->addSubview(control);
    return control;
}

PRRefreshControl* GWRefreshScrollViewController::pullDownRefreshControl()
{
    // The flag is tested before the stored control, so disabling later also stops events from
    // reaching a control already made.
    if (m_disablePullDown)
        return nullptr;
    if (!m_pullDown)
        m_pullDown = makeControl(PRRefreshControl::createPullDownRefreshControl(),
                                 &GWRefreshScrollViewController::pullDownRefreshControlTriggered);
    return m_pullDown;
}

PRRefreshControl* GWRefreshScrollViewController::loadMoreRefreshControl()
{
    if (m_disableLoadMore)
        return nullptr;
    if (!m_loadMore)
        m_loadMore = makeControl(PRRefreshControl::createLoadMoreRefreshControl(),
                                 &GWRefreshScrollViewController::loadMoreRefreshControlTriggered);
    return m_loadMore;
}

void GWRefreshScrollViewController::scrollViewDidScroll(platform::ScrollView*)
{
    if (PRRefreshControl* control = pullDownRefreshControl())
        control->scrollViewDidScroll();
    if (PRRefreshControl* control = loadMoreRefreshControl())
        control->scrollViewDidScroll();
}

void GWRefreshScrollViewController::scrollViewDidEndDragging(platform::ScrollView*, bool)
{
    if (PRRefreshControl* control = pullDownRefreshControl())
        control->scrollViewDidEndDragging();
    if (PRRefreshControl* control = loadMoreRefreshControl())
        control->scrollViewDidEndDragging();
}

void GWRefreshScrollViewController::keyboardWillShow(const platform::Notification& notification)
{
    platform::ScrollView* scroll = scrollView();
    if (!scroll)
        return;
    // Saved only on the first show: with a bottom inset of 10, keyboards of 300 and then 340 give
    // 310 and then 350, because each sum starts from the saved value.
    if (!m_originalInset)
        m_originalInset = scroll->contentInset();
    platform::EdgeInsets inset = *m_originalInset;
    inset.bottom += platform::KeyboardNotifier::keyboardFrameEnd(notification).height();
    scroll->setContentInset(inset);
}

void GWRefreshScrollViewController::keyboardWillHide(const platform::Notification& notification)
{
    Q_UNUSED(notification);
    platform::ScrollView* scroll = scrollView();
    if (!scroll || !m_originalInset)
        return;
    scroll->setContentInset(*m_originalInset);
    // Clearing the saved inset makes the next show read the current one again.
    m_originalInset.reset();
}
