#pragma once

#include "base/GWAppScrollViewController.h"
#include "platform/Button.h"
#include "platform/Error.h"
#include "platform/TextField.h"
#include "services/platformserver/ZRUserInfo.h"

#include <QPointer>
#include <functional>
#include <optional>
#include <utility>

// The base of the login pages: the completion handler through which a login page reports the
// logged-in user (or, for the product line, no user when left without a login) to the page that
// opened it, and the form both editions show on a scroll view: mobile and password fields, the
// remember-password box, the login, register and forgot-password buttons. Its subclasses style
// the form, log in and run their post-login steps.
class ZRLoginViewController : public GWAppScrollViewController {
    Q_OBJECT
public:
    using CompletionHandler = std::function<void(const std::optional<ZRUserInfo>& user)>;

    explicit ZRLoginViewController(QObject* parent = nullptr);
    ~ZRLoginViewController() override;

    CompletionHandler completionHandler() const { return m_completionHandler; }
    void setCompletionHandler(CompletionHandler handler) { m_completionHandler = std::move(handler); }

    platform::TextField* telephoneNumberTextField() const { return m_telephoneNumberTextField; }
    platform::TextField* passwordTextField() const { return m_passwordTextField; }
    platform::Button* checkBoxButton() const { return m_checkBoxButton; }
    platform::Button* registerButton() const { return m_registerButton; }
    platform::Button* loginButton() const { return m_loginButton; }
    platform::Button* fogetPasswordButton() const { return m_fogetPasswordButton; }

    // The login button: checks the form and sends the login.
    virtual void login() = 0;
    // The remember-password box.
    virtual void checkBoxButtonTouched() = 0;

    // The tip for the first check of the login form that fails, in this order: an empty mobile,
    // a mobile not 11 long, an empty password; none when the form may be sent.
    static std::optional<QString> loginFormFailure(const QString& mobile, const QString& password);
    // The failure of a login answered without a user record ("data").
    static inline const QString NoUserRecordDescription = QStringLiteral("平台返回接口格式错误，不包含data字段");

protected:
    void loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The login button's first steps: ends editing and checks the form, showing the tip of the
    // first failing check. The mobile and the password when the login may be sent; none while
    // one is on its way, until loginEnded().
    std::optional<std::pair<QString, QString>> formToSend();
    void loginEnded() { m_loginInFlight = false; }
    // Writes a login's user into the application state; it runs whether or not the page is still
    // there, so it must not use the page. The number is the login's account action.
    using RecordLogin = std::function<void(ZRUserInfo user, quint64 action)>;
    // Sends a login, a new account action of ZRAppData. Only the answer of the latest action
    // counts: one that arrives after another login or a logout changes nothing (the page, if
    // still there, hears loginSuperseded()). An answer with a record naming a user is recorded
    // whether or not the page is still there: the user is logged in by this action and record()
    // writes the user; when the page has gone, the collected news are read and the logged-in
    // notification is posted without an object. While the page lives the answer ends the login
    // in flight and loggedIn() runs the page's own steps. An answer without a record naming a
    // user fails with NoUserRecordDescription; a failure goes to failed() while the page lives.
    void sendLogin(const QString& mobile, const QString& password, RecordLogin record, std::function<void()> loggedIn,
                   std::function<void(const platform::Error& error)> failed);
    // A login of this page was overtaken by a newer account action before its answer came.
    virtual void loginSuperseded() {}

    // The top of the space below the form, where a subclass adds its own rows.
    int formBottom() const { return m_formBottom; }
    // The segues the register and forgot-password buttons perform.
    virtual QString registerSegueIdentifier() const = 0;
    static inline const QString ForgetPasswordSegue = QStringLiteral("ForgetPassword");

    // Post-login steps both editions take: the collected news of the user's file become the
    // application's list, and from now on each entry into the background writes them back.
    void readCollectedNewsAndKeepThemOnBackground();
    // The logged-in notification, with this page as object.
    void postLoginNotification();
    // The completion handler, when set, with the current user record.
    void reportUser();
    // Styles both editions give: corner radii, the number pad and the underlined "忘记密码".
    void styleForm(const QString& boxNormalImage, const QString& boxSelectedImage);

private:
    CompletionHandler m_completionHandler;
    QPointer<platform::TextField> m_telephoneNumberTextField;
    QPointer<platform::TextField> m_passwordTextField;
    QPointer<platform::Button> m_checkBoxButton;
    QPointer<platform::Button> m_registerButton;
    QPointer<platform::Button> m_loginButton;
    QPointer<platform::Button> m_fogetPasswordButton;
    int m_formBottom = 0;
    bool m_writesNewsOnBackground = false;
    bool m_loginInFlight = false;
};
