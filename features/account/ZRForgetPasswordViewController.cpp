/*
 * Shows one mobile field and a button, sends the request for the password and reports the outcome
 * as a tip; the page stays open either way. findPassword itself tests only for an empty number,
 * while the digits and the upper limit of 11 come from how viewDidLoad sets up the field.
 */
#include "features/account/ZRForgetPasswordViewController.h"

#include "features/account/ZRAccountForm.h"
#include "platform/ClassRegistry.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/platformserver/ZRForgetPasswordInterfaceParams.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRForgetPasswordViewController)

ZRForgetPasswordViewController::ZRForgetPasswordViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRForgetPasswordViewController::~ZRForgetPasswordViewController() = default;

void ZRForgetPasswordViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setEndsEditingOnTouch(true);
    m_telephoneNum = ZRAccountForm::textField(view(), QStringLiteral("请输入手机号码"), false, true);
    // This is an upper limit only: a shorter number is still sent, and the answer decides.
    m_telephoneNum->setMaxLength(11);
    m_forgetPassword = ZRAccountForm::filledButton(view(), QStringLiteral("找回密码"));
    ZRAccountForm::stack({m_telephoneNum, m_forgetPassword}, 84);
    connect(m_forgetPassword, &QAbstractButton::clicked, this, &ZRForgetPasswordViewController::findPassword);
}

void ZRForgetPasswordViewController::findPassword()
{
    m_telephoneNum->resignFirstResponder();
    if (m_telephoneNum->text().isEmpty()) {
        showTipWithContent(QStringLiteral("手机号码不能为空"));
        return;
    }
    auto params = std::make_shared<ZRForgetPasswordInterfaceParams>();
    params->mobile = m_telephoneNum->text();
    // The page may be closed before the answer comes; the pointer is null then and no tip is
    // shown.
    QPointer<ZRForgetPasswordViewController> self(this);
    ZRCivraFirstTermNetworkEngine::shareInstance().forgetPasswordWithParams(
        params,
        [self](const GWInterfaceReturnResult&) {
            if (self)
                self->showTipWithContent(QStringLiteral("发送密码成功"));
        },
        [self](const platform::Error& error) {
            if (self)
                self->showTipWithContent(error.description);
        });
}
