/*
 * Offers registration in two steps: one button has the server send an initial password to the
 * mobile, the other registers with that mobile and password. Each checks its input, sends a
 * request and shows the outcome as a tip. A successful registration also stores the record in
 * m_registerUser and hands it to the completion handler. The callbacks hold the page through a
 * QPointer and do nothing once it is gone.
 */
#include "features/account/ZRSimpleRegisterViewController.h"

#include "features/account/ZRAccountForm.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/HttpOperation.h"
#include "platform/KeyboardNotifier.h"
#include "platform/Screen.h"
#include "platform/TextField.h"
#include "services/platformserver/ZRCivraSecondTermNetworkEngine.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRSimpleRegisterViewController)

ZRSimpleRegisterViewController::ZRSimpleRegisterViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

QString ZRSimpleRegisterViewController::tipForFailure(const QString& description)
{
    // Only the offline text is replaced; what the server says reaches the user unchanged, unlike a
    // page that maps refusals to fixed texts.
    return description == platform::HttpOperation::OfflineDescription ? QStringLiteral("网络连接出错，请检查网络")
                                                                      : description;
}

void ZRSimpleRegisterViewController::loadView()
{
    GWAppBaseViewController::loadView();
    QWidget* content = view();
    m_tellPhoneNumTextFiled = ZRAccountForm::textField(content, QStringLiteral("请输入手机号码"), false, true);
    // Plain pointers receive the helper's two widgets, since QPointer members cannot be passed as
    // pointer arguments of this kind.
    platform::TextField* password = nullptr;
    platform::Button* ask = nullptr;
    QWidget* passwordRow =
        ZRAccountForm::fieldWithCodeButton(QStringLiteral("请输入初始密码"), QStringLiteral("获取初始密码"),
                                           ZRAccountForm::ButtonColor, true, &password, &ask);
    // The helper takes no parent, so this row is attached by hand; the other rows were given
    // content when they were made.
    passwordRow->setParent(content);
    m_initializationPasswordTextFiled = password;
    m_initializationPasswordButton = ask;
    m_registButton = ZRAccountForm::filledButton(content, QStringLiteral("注册"));
    // The rows start 20 below the status and navigation bars: with bars of 20 and 44, the first
    // row is at 84.
    ZRAccountForm::stack({m_tellPhoneNumTextFiled, passwordRow, m_registButton},
                         platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight + 20);
    connect(m_initializationPasswordButton, &QAbstractButton::clicked, this,
            [this] { initializationPasswordAction(); });
    connect(m_registButton, &QAbstractButton::clicked, this, [this] { registButtonAction(); });
    // The password field is also the context object, so the link ends when the field is destroyed
    // and the captured pointer is not used after that.
    connect(m_tellPhoneNumTextFiled, &QLineEdit::returnPressed, password,
            [password] { password->becomeFirstResponder(); });
}

void ZRSimpleRegisterViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("注册"));
    setEndsEditingOnTouch(true);
}

void ZRSimpleRegisterViewController::initializationPasswordAction()
{
    platform::KeyboardNotifier::endEditing(view());
    const QString mobile = m_tellPhoneNumTextFiled->text();
    // This button passes its own text for a failed check, while registering uses the helper's
    // default.
    if (const std::optional<QString> failure =
            ZRAccountForm::mobileFailure(mobile, QStringLiteral("请输入正确的手机号码"))) {
        showTipWithContent(*failure);
        return;
    }
    auto params = std::make_shared<ZRInitializationPasswordInterfaceParams>();
    params->mobile = mobile;
    QPointer<ZRSimpleRegisterViewController> self(this);
    // Success only shows a tip. The password is not filled in from the reply; the user types it
    // from the message.
    ZRCivraSecondTermNetworkEngine::shareInstance().initializationPasswordParamWithParams(
        params,
        [self](const GWInterfaceReturnResult&) {
            if (self)
                self->showTipWithContent(QStringLiteral("初始密码发送成功，初始密码有效时间为五分钟"));
        },
        [self](const platform::Error& error) {
            if (self)
                self->showTipWithContent(tipForFailure(error.description));
        });
}

void ZRSimpleRegisterViewController::registButtonAction()
{
    platform::KeyboardNotifier::endEditing(view());
    const QString mobile = m_tellPhoneNumTextFiled->text();
    const QString initial = m_initializationPasswordTextFiled->text();
    if (const std::optional<QString> failure = ZRAccountForm::mobileFailure(mobile)) {
        showTipWithContent(*failure);
        return;
    }
    // Checked after the mobile, so with both fields empty the tip concerns the mobile. Only
    // emptiness is tested here; whether the password is right is for the server to decide.
    if (initial.isEmpty()) {
        showTipWithContent(QStringLiteral("请输入初始密码"));
        return;
    }
    auto params = std::make_shared<ZRSimpleRegisterInterfaceParams>();
    params->mobile = mobile;
    // The initial password is sent as the validation code, and on success the same value becomes
    // the password of the reported record.
    params->validate_code = initial;
    QPointer<ZRSimpleRegisterViewController> self(this);
    ZRCivraSecondTermNetworkEngine::shareInstance().simpleRegisterParamWithParams(
        params,
        [self, mobile, initial](const GWInterfaceReturnResult&) {
            if (!self)
                return;
            self->showTipWithContent(QStringLiteral("注册成功"));
            ZRUserInfo user;
            user.userName = mobile;
            user.password = initial;
            user.mobile = mobile;
            // Stored before the handler runs, so registerUser() already returns the record if the
            // handler asks for it.
            self->m_registerUser = user;
            // The local copy keeps the handler alive during the call even if it destroys the page;
            // self is not used afterwards.
            if (const CompletionHandler handler = self->m_completionHandler)
                handler(user);
        },
        [self](const platform::Error& error) {
            if (self)
                self->showTipWithContent(tipForFailure(error.description));
        });
}
