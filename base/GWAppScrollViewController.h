#pragma once

#include "base/ZRAppBaseViewController.h"
#include "platform/EdgeInsets.h"
#include "platform/ScrollView.h"

#include <QPointer>
#include <optional>

// The base of the platform side's form pages: while the keyboard is up the scroll view's
// bottom inset grows by the keyboard's height, so every field can be scrolled into view; a
// touch on the page outside a field ends editing. Only while the page is its navigation
// controller's visible page.
class GWAppScrollViewController : public ZRAppBaseViewController {
    Q_OBJECT
public:
    explicit GWAppScrollViewController(QObject* parent = nullptr);

    // The page's scroll view, which the subclass supplies (weak).
    virtual platform::ScrollView* scrollView() const { return m_scrollView; }
    void setScrollView(platform::ScrollView* scrollView) { m_scrollView = scrollView; }
    std::optional<platform::EdgeInsets> scrollViewOriginalContentInset() const { return m_originalInset; }

    virtual void keyboardWillShow(const platform::Notification& notification);
    virtual void keyboardWillHide(const platform::Notification& notification);

protected:
    void viewDidLoad() override;

private:
    bool isVisiblePage() const;

    QPointer<platform::ScrollView> m_scrollView;
    std::optional<platform::EdgeInsets> m_originalInset;
};
