/*
 * Runs the product line's login page on top of the shared form of its base class. viewDidLoad()
 * fills the form from ZRAppData, login() sends it through sendLogin(), and the answer is handled
 * in two stages: the user is recorded first, then loginSuccessful() runs the page's own steps.
 * Leaving the page without a login reports no user to the opener, and a finished registration
 * hands its mobile back to the form.
 */
#include "features/account/ZRPellowmarchLoginViewController.h"

#include "features/account/ZRSimpleRegisterViewController.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/StoryboardSegue.h"
#include "platform/TextField.h"
#include "services/platformserver/ZRAppData.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRPellowmarchLoginViewController)

ZRPellowmarchLoginViewController::ZRPellowmarchLoginViewController(QObject* parent)
    : ZRLoginViewController(parent)
{
}

void ZRPellowmarchLoginViewController::viewDidLoad()
{
    ZRLoginViewController::viewDidLoad();
    styleForm(QStringLiteral("Setting_CheckBoxNormal"), QStringLiteral("Setting_CheckBoxSelected"));
    const ZRAppData& data = ZRAppData::shareInstance();
    if (data.userInfo && !data.userInfo->mobile.isEmpty())
        telephoneNumberTextField()->setText(data.userInfo->mobile);
    // The password is filled in only when isRememberPassword is set, though login() keeps it in
    // the record either way.
    if (data.userInfo && !data.userInfo->password.isEmpty() && data.isRememberPassword)
        passwordTextField()->setText(data.userInfo->password);
    // Ticking the box here does not write isRememberPassword; that changes on a tap of the box or
    // with a recorded login.
    checkBoxButton()->setSelected(true);
}

void ZRPellowmarchLoginViewController::login()
{
    const std::optional<std::pair<QString, QString>> form = formToSend();
    if (!form)
        return;
    const QString password = form->second;
    const bool remember = checkBoxButton()->isSelected();
    sendLogin(
        form->first, password,
        [password, remember](ZRUserInfo user, quint64) {
            ZRAppData& data = ZRAppData::shareInstance();
            user.isAutoLogin = true;
            user.password = password;
            data.setUserInfo(user);
            data.isRememberPassword = remember;
        },
        [this] { loginSuccessful(); }, [this](const platform::Error& error) { showTipWithContent(error.description); });
}

// The opener's handler runs last, so nothing here touches the page after it.
void ZRPellowmarchLoginViewController::loginSuccessful()
{
    showTipWithContent(QStringLiteral("登录成功"));
    readCollectedNewsAndKeepThemOnBackground();
    postLoginNotification();
    reportUser();
}

void ZRPellowmarchLoginViewController::checkBoxButtonTouched()
{
    const bool ticked = !checkBoxButton()->isSelected();
    checkBoxButton()->setSelected(ticked);
    ZRAppData::shareInstance().isRememberPassword = ticked;
}

void ZRPellowmarchLoginViewController::didMoveToParentViewController(platform::ViewController* parent)
{
    ZRLoginViewController::didMoveToParentViewController(parent);
    // A null parent means the page is being removed. A login reports its user through
    // loginSuccessful(), so nothing is reported here once isLogin is set.
    if (parent || ZRAppData::shareInstance().isLogin || m_reportedNoUser)
        return;
    if (const CompletionHandler handler = completionHandler()) {
        // The flag is set before the call, so a handler that causes another removal cannot bring a
        // second report. Without a handler it stays unset.
        m_reportedNoUser = true;
        handler(std::nullopt);
    }
}

void ZRPellowmarchLoginViewController::prepareForSegue(platform::StoryboardSegue& segue, QObject* sender)
{
    ZRLoginViewController::prepareForSegue(segue, sender);
    if (segue.identifier() != SimpleRegisterSegue)
        return;
    auto* registration = qobject_cast<ZRSimpleRegisterViewController*>(segue.destinationViewController());
    if (!registration)
        return;
    QPointer<ZRPellowmarchLoginViewController> self(this);
    registration->setCompletionHandler([self](const std::optional<ZRUserInfo>& user) {
        // A registration that ends without a user leaves the form and the navigation as they are.
        if (!self || !user)
            return;
        // Only the mobile is carried over; the user still enters the password and logs in here.
        self->telephoneNumberTextField()->setText(user->mobile);
        if (platform::NavigationController* navigation = self->navigationController())
            navigation->popViewControllerAnimated(true);
    });
}
