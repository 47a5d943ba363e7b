#pragma once

#include "features/account/ZRBandingViewControllerDelegate.h"
#include "features/account/ZRLoginViewController.h"

#include <optional>

// The city edition's login page: mobile and password with a remember-password box, or a
// social network (the microblog network or QQ), whose account is bound to a registered mobile on
// the binding page the first time it is used. After every login it completes the user record
// with the person information and the points, takes the user's collected news, posts
// ZRAppDataUserLoginedNotification and reports the user (never nil) to its opener.
class ZRQuenlowenLoginViewController : public ZRLoginViewController, public ZRBandingViewControllerDelegate {
    Q_OBJECT
public:
    static inline const QString RegisterSegue = QStringLiteral("Register");
    static inline const QString BindingViewControllerID = QStringLiteral("BindingViewControllerID");

    explicit ZRQuenlowenLoginViewController(QObject* parent = nullptr);

    void login() override;
    // The page's steps after any successful login: the collected news, the background writes,
    // the notification, the tip "登录成功" and the completion handler.
    void loginSuccessful();
    // Completes the record of the user just logged in with the person information and the
    // points, asked whenever a login is recorded, page or no page. Their answers come later, in
    // either order, and apply only while that login is still the one in force (ZRAccountScope);
    // the page, while it lives, shows their failures and is the points notification's object.
    static void askPersonInfoAndPoints(QPointer<ZRQuenlowenLoginViewController> page);
    // Ticked: unticks and forgets the stored password at once. Unticked: ticks.
    void checkBoxButtonTouched() override;

    void loginWithMicroblog();
    void loginWithQQ();
    // The first-use check of a network account ("2" microblog, "1" QQ), an account action of its
    // own: its answer counts only while no other login or logout came.
    void thirdAccountLoginWithUserId(const QString& userId, const QString& landType);
    // Logs in with the account's mobile and password; silent when that fails.
    void bandingSuccessOperated(const ZRThirdPartyAccountLoginUserInfo& account) override;

    // The answer of the last first-use check; its password is dropped once the login with it
    // has been sent.
    std::optional<ZRThirdPartyAccountLoginUserInfo> thirdUserInfo() const { return m_thirdUserInfo; }
    platform::Button* microblogButton() const { return m_microblogButton; }
    platform::Button* qqButton() const { return m_qqButton; }

protected:
    void loadView() override;
    void loginSuperseded() override;
    void viewDidLoad() override;
    QString registerSegueIdentifier() const override { return RegisterSegue; }

private:
    // The network's sign-in, numbered as a login is: its answer goes on only while it is the
    // latest account action.
    void socialLogin(const QString& network, const QString& landType);

    std::optional<ZRThirdPartyAccountLoginUserInfo> m_thirdUserInfo;
    QPointer<platform::Button> m_microblogButton;
    QPointer<platform::Button> m_qqButton;
};
