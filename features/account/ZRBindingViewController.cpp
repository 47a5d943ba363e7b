/*
 * Leads the user through two chains of requests. The send button runs the registered check, the
 * bound check and the sending of the code, each started by the success of the one before; the
 * commit button runs the verification and then the saving. The chains meet in m_usableMobile and
 * m_bandingThirdUserInfo, which the bound check writes and the commit requires. userIdLandType
 * must be called before the commit, because its values go into the saved binding. Answers reach
 * the page through a weak pointer and are dropped once it is gone.
 */
#include "features/account/ZRBindingViewController.h"

#include "base/ZRAppConfig.h"
#include "features/account/ZRAccountForm.h"
#include "features/account/ZRRegisterViewController.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/Storyboard.h"
#include "platform/TextField.h"
#include "services/platformserver/ZRPersonCenterNetworkEngine.h"

#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRBindingViewController)

ZRBindingViewController::ZRBindingViewController(QObject* parent)
    : GWAppBaseViewController(parent)
    , m_countdown(this, GreyColor, NormalColor)
{
}

// Only stores the values, which are read when the binding is saved. Returning the page lets the
// call be chained to its creation.
ZRBindingViewController* ZRBindingViewController::userIdLandType(const QString& userId, const QString& landType)
{
    m_userId = userId;
    m_landType = landType;
    return this;
}

void ZRBindingViewController::loadView()
{
    GWAppBaseViewController::loadView();
    QWidget* content = view();
    m_telephoneTextField = ZRAccountForm::textField(content, QStringLiteral("请输入已注册的手机号码"), false, true);
    // The out parameters are plain pointers, which the QPointer members cannot stand in for, so
    // locals receive the widgets first.
    platform::TextField* code = nullptr;
    platform::Button* send = nullptr;
    QWidget* codeRow = ZRAccountForm::fieldWithCodeButton(QStringLiteral("请输入验证码"), QStringLiteral("获取验证码"),
                                                          NormalColor, false, &code, &send);
    // The row comes without a parent. The page's view takes ownership here, and the row gets the
    // same coordinates as the others before they are stacked.
    codeRow->setParent(content);
    m_verifyCodeTextField = code;
    m_sendVerifyCodeButton = send;
    m_getVerifyCodeLabel = ZRAccountForm::hintLabel(content, ZRVerifyCodeCountdown::IdleHint);
    m_commitButton = ZRAccountForm::filledButton(content, QStringLiteral("绑定"));
    ZRAccountForm::stack({m_telephoneTextField, codeRow, m_getVerifyCodeLabel, m_commitButton},
                         platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight + 20);
    // The countdown gets its label and button before the presses are connected, so no press can
    // start it without them.
    m_countdown.setLabelAndButton(m_getVerifyCodeLabel, m_sendVerifyCodeButton);
    connect(m_sendVerifyCodeButton, &QAbstractButton::clicked, this, [this] { sendVerifyCodeButtonTouched(); });
    connect(m_commitButton, &QAbstractButton::clicked, this, [this] { commitButtonTouched(); });
}

void ZRBindingViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("绑定手机"));
    setEndsEditingOnTouch(true);
}

void ZRBindingViewController::sendVerifyCodeButtonTouched()
{
    platform::KeyboardNotifier::endEditing(view());
    const QString mobile = m_telephoneTextField->text();
    // A number of the wrong length ends here with a tip, before any request is made.
    if (const std::optional<QString> failure = ZRAccountForm::mobileFailure(mobile)) {
        showTipWithContent(*failure);
        return;
    }
    auto params = std::make_shared<ZRIsRegisterMobileInterfaceParams>();
    params->mobile = mobile;
    QPointer<ZRBindingViewController> self(this);
    ZRPersonCenterNetworkEngine::shareInstance().isRegisterMobileWithParams(
        params,
        [self](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            // toInt gives 0 for an answer that is not a number, so such an answer counts as not
            // registered.
            if (result.returnObject.toInt() != 0) {
                self->isBanding();
                return;
            }
            self->showTipWithContent(QStringLiteral("该号码未注册，请先注册"));
            auto board =
                platform::Storyboard::storyboardWithName(ZRAppConfig::shareInstance().modules().mineStoryBoard());
            auto* registration = board ? qobject_cast<ZRRegisterViewController*>(
                                     board->instantiateViewControllerWithIdentifier(RegisterViewControllerID))
                                       : nullptr;
            platform::NavigationController* navigation = self->navigationController();
            // Nothing has taken over the registration page before it is pushed, so it is deleted
            // here when there is no navigation controller. Deleting null is harmless when it could
            // not be created.
            if (!registration || !navigation) {
                delete registration;
                return;
            }
            // The handler does nothing with the user it is given: a registration does not resume
            // the binding, and the send button has to be pressed again.
            registration->setCompletionHandler([](const std::optional<ZRUserInfo>&) {});
            navigation->pushViewController(registration, true);
        },
        [](const platform::Error&) {});
}

void ZRBindingViewController::isBanding()
{
    // From here on the number travels as this copy. An edit in the field while the request runs
    // changes neither the number recorded as checked nor the one the code is sent to.
    const QString mobile = m_telephoneTextField->text();
    auto params = std::make_shared<ZRMobileIsBangThirdPartyInterfaceParams>();
    params->mobile = mobile;
    QPointer<ZRBindingViewController> self(this);
    ZRPersonCenterNetworkEngine::shareInstance().mobileIsBangThirdPartyLandWithParams(
        params,
        [self, mobile](const GWInterfaceReturnResult& result) {
            if (!self)
                return;
            const auto account = result.returnObject.value<ZRThirdPartyAccountLoginUserInfo>();
            self->m_bandingThirdUserInfo = account;
            // Being unbound is not enough: the delegate is handed this account to log in with, so
            // the user name and password must be there as well.
            const bool usable = !account.isBanding() && !account.username.isEmpty() && !account.password.isEmpty();
            if (!usable) {
                // The stored account has just been replaced, so a number that passed earlier must
                // stop matching. If A passes and B then fails, the record is B's and a commit for
                // A has to be refused. No number that passes the length test equals the empty
                // string.
                self->m_usableMobile.clear();
                self->showTipWithContent(QStringLiteral("该号码已被绑定，请更换号码"));
                return;
            }
            self->m_usableMobile = mobile;
            self->sendCode(mobile);
        },
        [](const platform::Error&) {});
}

void ZRBindingViewController::sendCode(const QString& mobile)
{
    // Disabled before the request leaves, so a second press cannot ask for another code while it
    // is under way. On success the button is left to the countdown.
    m_sendVerifyCodeButton->setEnabled(false);
    m_sendVerifyCodeButton->setBackgroundColor(GreyColor);
    auto params = std::make_shared<ZRBandingSendCaptchaInterfaceParams>();
    params->mobile = mobile;
    QPointer<ZRBindingViewController> self(this);
    ZRPersonCenterNetworkEngine::shareInstance().sendCaptchaWithParams(
        params,
        [self](const GWInterfaceReturnResult&) {
            if (self)
                self->m_countdown.start();
        },
        [self](const platform::Error&) {
            if (!self)
                return;
            // The countdown was not started for this request, so the button is restored by hand
            // and another try is possible.
            self->m_sendVerifyCodeButton->setEnabled(true);
            self->m_sendVerifyCodeButton->setBackgroundColor(NormalColor);
            self->m_getVerifyCodeLabel->setText(QStringLiteral("验证码获取失败，请重新获取"));
        });
}

void ZRBindingViewController::commitButtonTouched()
{
    platform::KeyboardNotifier::endEditing(view());
    // Read once: the same copy goes into the verification and the saving, so both name one number
    // even if the field is edited in between.
    const QString mobile = m_telephoneTextField->text();
    const QString code = m_verifyCodeTextField->text();
    if (const std::optional<QString> failure = ZRAccountForm::mobileFailure(mobile)) {
        showTipWithContent(*failure);
        return;
    }
    if (code.isEmpty()) {
        showTipWithContent(QStringLiteral("请输入验证码"));
        return;
    }
    // Only the number whose bound check passed here has an account to hand on.
    if (mobile != m_usableMobile || !m_bandingThirdUserInfo) {
        showTipWithContent(CheckFirstTip);
        return;
    }
    auto verify = std::make_shared<ZRVerifyCaptchaInterfaceParams>();
    verify->captcha = code;
    verify->mobile = mobile;
    QPointer<ZRBindingViewController> self(this);
    ZRPersonCenterNetworkEngine::shareInstance().verifyCaptchaWithParams(
        verify,
        [self, mobile](const GWInterfaceReturnResult&) {
            if (!self)
                return;
            // Built only after the code was verified. The network's user id goes out as relaKey,
            // next to the land type and the verified number.
            auto save = std::make_shared<ZRThirdAccountSaveInterfaceParams>();
            save->landType = self->m_landType;
            save->relaKey = self->m_userId;
            save->mobile = mobile;
            ZRPersonCenterNetworkEngine::shareInstance().thirdAccountSaveWithParams(
                save,
                [self](const GWInterfaceReturnResult&) {
                    if (!self)
                        return;
                    self->showTipWithContent(QStringLiteral("绑定成功"));
                    // Copied before the password is cleared, so the delegate still receives it
                    // while the page keeps none. The optional holds a value here: the commit
                    // checked it, and nothing in this class empties it afterwards.
                    const ZRThirdPartyAccountLoginUserInfo account = *self->m_bandingThirdUserInfo;
                    // Held for this one login only.
                    self->m_bandingThirdUserInfo->password.clear();
                    if (ZRBandingViewControllerDelegate* delegate = self->delegate())
                        delegate->bandingSuccessOperated(account);
                    // self is tested again because the delegate may have closed and destroyed the
                    // page during its call.
                    if (self && self->navigationController())
                        self->navigationController()->popViewControllerAnimated(true);
                },
                [self](const platform::Error&) {
                    if (self)
                        self->showTipWithContent(QStringLiteral("绑定失败，请重新操作"));
                });
        },
        [self](const platform::Error&) {
            if (self)
                self->showTipWithContent(QStringLiteral("验证码输入有误，请重新输入"));
        });
}

void ZRBindingViewController::didMoveToParentViewController(platform::ViewController* parent)
{
    GWAppBaseViewController::didMoveToParentViewController(parent);
    // A null parent means that the page was taken out of its container, for instance popped. The
    // countdown is told then, as it belongs to the page.
    if (!parent)
        m_countdown.pageLeft();
}
