/*
 * Builds the registration form in loadView and drives it from two buttons. One checks the mobile
 * and asks for an SMS code; the other checks the fields, sends them and, on success, reports the
 * typed record and pops the page. m_registerUser links that success to
 * didMoveToParentViewController, which reports an empty result only while no record is stored.
 * Network callbacks hold the page through a QPointer, since a reply can arrive after the page is
 * destroyed.
 */
#include "features/account/ZRRegisterViewController.h"

#include "features/account/ZRAccountForm.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/HttpOperation.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"

#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRRegisterViewController)

ZRRegisterViewController::ZRRegisterViewController(QObject* parent)
    : GWAppScrollViewController(parent)
    , m_countdown(this, SentColor, IdleAgainColor)
{
    m_countdown.setFinishedHandler([this] { platform::KeyboardNotifier::endEditing(view()); });
}

QString ZRRegisterViewController::tipForRegistrationFailure(const QString& description)
{
    // The comparison is exact: a description with so much as an extra full stop falls through to
    // the general tip.
    if (description == QStringLiteral("验证码错误"))
        return description;
    if (description == platform::HttpOperation::OfflineDescription)
        return QStringLiteral("网络连接出错，请检查网络");
    return QStringLiteral("注册失败");
}

void ZRRegisterViewController::loadView()
{
    GWAppScrollViewController::loadView();
    platform::ScrollView* scroll = ZRAccountForm::fillWithScrollView(view());
    setScrollView(scroll);

    m_telephoneNumberTextField = ZRAccountForm::textField(nullptr, QStringLiteral("请输入手机号码"), false, true);
    // The helper returns its two widgets through plain pointer arguments, which the QPointer
    // members cannot supply, so locals receive them first.
    platform::TextField* code = nullptr;
    platform::Button* send = nullptr;
    QWidget* codeRow = ZRAccountForm::fieldWithCodeButton(QStringLiteral("请输入验证码"), QStringLiteral("获取验证码"),
                                                          IdleAgainColor, false, &code, &send);
    m_verifyCodeTextField = code;
    m_getVerifyCodeButton = send;
    m_inputTelephoneNumTipLabel = ZRAccountForm::hintLabel(nullptr, ZRVerifyCodeCountdown::IdleHint);
    m_nameTextField = ZRAccountForm::textField(nullptr, QStringLiteral("请输入昵称"));
    m_passwordTextField = ZRAccountForm::textField(nullptr, QStringLiteral("请输入密码"), true);
    m_inputPasswordAgainTextField = ZRAccountForm::textField(nullptr, QStringLiteral("请再次输入密码"), true);
    m_yaoqingCodeTextField = ZRAccountForm::textField(nullptr, QStringLiteral("邀请码（选填）"));
    m_confirmButtonTextField = ZRAccountForm::filledButton(nullptr, QStringLiteral("注册"));
    const QList<QWidget*> rows{m_telephoneNumberTextField,  codeRow,
                               m_inputTelephoneNumTipLabel, m_nameTextField,
                               m_passwordTextField,         m_inputPasswordAgainTextField,
                               m_yaoqingCodeTextField,      m_confirmButtonTextField};
    const int bottom = ZRAccountForm::stack(rows, ZRAccountForm::FirstRowTop);
    // The rows were made without a parent; they join the page here.
    for (QWidget* row : rows)
        scroll->addSubview(row);
    // The content ends 20 below the last row: a bottom of 500 gives a height of 520.
    scroll->setContentSize(QSizeF(platform::Screen::mainScreen().width(), bottom + 20));
    // Has to follow the creation of both widgets, because the members are null until then.
    m_countdown.setLabelAndButton(m_inputTelephoneNumTipLabel, m_getVerifyCodeButton);

    connect(m_getVerifyCodeButton, &QAbstractButton::clicked, this, [this] { getVerifyCode(); });
    connect(m_confirmButtonTextField, &QAbstractButton::clicked, this, [this] { confirmButtonTouched(); });
    // The return key moves on: mobile, code, nickname, password, password again.
    const QList<platform::TextField*> order{m_telephoneNumberTextField, m_verifyCodeTextField, m_nameTextField,
                                            m_passwordTextField, m_inputPasswordAgainTextField};
    // Five fields give four links, i = 0 to 3; the last field has no successor and the invitation
    // code is outside the chain. Using next as the context object ends a link when its target is
    // destroyed.
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        platform::TextField* next = order.at(i + 1);
        connect(order.at(i), &QLineEdit::returnPressed, next, [next] { next->becomeFirstResponder(); });
    }
}

void ZRRegisterViewController::viewDidLoad()
{
    GWAppScrollViewController::viewDidLoad();
    setTitle(QStringLiteral("注册"));
}

void ZRRegisterViewController::getVerifyCode()
{
    platform::KeyboardNotifier::endEditing(view());
    const QString mobile = m_telephoneNumberTextField->text();
    if (const std::optional<QString> failure = ZRAccountForm::mobileFailure(mobile)) {
        showTipWithContent(*failure);
        return;
    }
    auto params = std::make_shared<ZRSendCaptchaInterfaceParams>();
    params->mobile = mobile;
    QPointer<ZRRegisterViewController> self(this);
    // The countdown starts in the success callback, so a refused request shows its tip without
    // starting a wait.
    ZRCivraFirstTermNetworkEngine::shareInstance().sendCaptchaWithParams(
        params,
        [self](const GWInterfaceReturnResult&) {
            if (self)
                self->m_countdown.start();
        },
        [self](const platform::Error& error) {
            if (self)
                self->showTipWithContent(error.description);
        });
}

void ZRRegisterViewController::confirmButtonTouched()
{
    platform::KeyboardNotifier::endEditing(view());
    const QString mobile = m_telephoneNumberTextField->text();
    const QString code = m_verifyCodeTextField->text();
    const QString password = m_passwordTextField->text();
    const QString again = m_inputPasswordAgainTextField->text();
    if (const std::optional<QString> failure = ZRAccountForm::mobileFailure(mobile)) {
        showTipWithContent(*failure);
        return;
    }
    // The order decides the tip, as the first failing check wins. With password "abc" and an empty
    // repeat, both the third and fourth checks fail, and the user is asked to repeat the password
    // rather than told of a mismatch. Nickname and invitation code are not checked and may be sent
    // empty.
    const std::pair<bool, const char*> checks[] = {
        {code.isEmpty(), "请输入验证码"},
        {password.isEmpty(), "请输入密码"},
        {again.isEmpty(), "请再次输入密码"},
        {password != again, "两次输入密码不一致"},
    };
    for (const auto& [fails, tip] : checks) {
        if (fails) {
            showTipWithContent(QString::fromUtf8(tip));
            return;
        }
    }
    // This snapshot is captured by value, so the reported record matches what was sent even if the
    // fields are edited while the request runs.
    ZRUserInfo typed;
    typed.userName = m_nameTextField->text();
    typed.password = password;
    typed.mobile = mobile;
    typed.invitation_code = m_yaoqingCodeTextField->text();
    auto params = std::make_shared<ZRRegisterInterfaceParams>();
    params->mobile = mobile;
    params->password = password;
    params->userName = typed.userName;
    params->sms = code;
    params->invitation_code = typed.invitation_code;
    QPointer<ZRRegisterViewController> self(this);
    ZRCivraFirstTermNetworkEngine::shareInstance().registerWithParams(
        params,
        [self, typed](const GWInterfaceReturnResult&) {
            if (!self)
                return;
            self->showTipWithContent(QStringLiteral("注册成功"));
            // Must be stored before the page is popped, or leaving would also report an empty
            // result.
            self->m_registerUser = typed;
            // The handler is run from a local copy, which stays valid if the call replaces the
            // member or destroys the page. That is also why self is tested again before the pop.
            if (const CompletionHandler handler = self->m_completionHandler)
                handler(typed);
            if (self && self->navigationController())
                self->navigationController()->popViewControllerAnimated(true);
        },
        [self](const platform::Error& error) {
            if (self)
                self->showTipWithContent(tipForRegistrationFailure(error.description));
        });
}

void ZRRegisterViewController::didMoveToParentViewController(platform::ViewController* parent)
{
    GWAppScrollViewController::didMoveToParentViewController(parent);
    if (parent)
        return;
    // Runs before the early return, so the countdown learns of the departure after a successful
    // registration too.
    m_countdown.pageLeft();
    if (m_registerUser || m_reportedNoUser)
        return;
    if (const CompletionHandler handler = m_completionHandler) {
        // Set before the call, so that a handler which triggers another removal is not called
        // twice.
        m_reportedNoUser = true;
        handler(std::nullopt);
    }
}
