#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/ScrollView.h"

#include <QPointer>

// A page whose whole view is a scroll view; while the keyboard is up the scroll view's inset
// is the keyboard's height at the bottom and zero elsewhere, and zero once it goes.
class ZRAppBaseScrollViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    explicit ZRAppBaseScrollViewController(QObject* parent = nullptr);

    platform::ScrollView* scrollView();
    void setScrollView(platform::ScrollView* scrollView);

    virtual void keyboardWillShow(const platform::Notification& notification);
    virtual void keyboardWillHide(const platform::Notification& notification);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    QPointer<platform::ScrollView> m_scrollView;
};
