#pragma once

#include "features/account/ZRLoginViewController.h"

// The product line's login page: it always keeps the typed password and marks the user for the
// automatic login at the next start; its box is shown ticked on every load and only sets
// isRememberPassword; it offers the simple registration (segue "SimpleRegister"), fetches no
// person information or points, and reports nil once when it is left without a login.
class ZRPellowmarchLoginViewController : public ZRLoginViewController {
    Q_OBJECT
public:
    static inline const QString SimpleRegisterSegue = QStringLiteral("SimpleRegister");

    explicit ZRPellowmarchLoginViewController(QObject* parent = nullptr);

    void login() override;
    // The tip "登录成功", the collected news, the background writes, the notification and the
    // completion handler, in this order.
    void loginSuccessful();
    // Flips the box and isRememberPassword to the new state.
    void checkBoxButtonTouched() override;

    void didMoveToParentViewController(platform::ViewController* parent) override;
    void prepareForSegue(platform::StoryboardSegue& segue, QObject* sender) override;

protected:
    void viewDidLoad() override;
    QString registerSegueIdentifier() const override { return SimpleRegisterSegue; }

private:
    bool m_reportedNoUser = false;
};
