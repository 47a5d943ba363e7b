/*
 * Changes the current user's password from three fields: the old password, the new one and its
 * repetition. confirm() runs the texts through validationFailure() and sends them only when no
 * check fails. An accepted change may also update the password kept in ZRAppData, which is shared
 * with the login page, and this happens before the page is touched, because the page may have gone
 * while the request was on its way.
 */
#include "features/account/ZRModifyPasswordViewController.h"

#include "features/account/ZRAccountForm.h"
#include "platform/ClassRegistry.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NavigationController.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraSecondTermNetworkEngine.h"
#include "services/platformserver/ZRModifyPasswordInterfaceParams.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRModifyPasswordViewController)

ZRModifyPasswordViewController::ZRModifyPasswordViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRModifyPasswordViewController::~ZRModifyPasswordViewController() = default;

// The order of the checks decides which tip is shown when several fail. The comparison comes last,
// so a new password "abc" with an empty repetition asks for the repetition and does not report a
// mismatch. The texts are compared exactly as typed, without trimming, so "abc" and "abc " differ.
std::optional<QString> ZRModifyPasswordViewController::validationFailure(const QString& oldPassword,
                                                                         const QString& newPassword,
                                                                         const QString& again)
{
    if (oldPassword.isEmpty())
        return QStringLiteral("旧密码不能为空");
    if (newPassword.isEmpty())
        return QStringLiteral("新密码不能为空");
    if (again.isEmpty())
        return QStringLiteral("请再次输入新密码");
    if (newPassword != again)
        return QStringLiteral("两次输入新密码不一样");
    return std::nullopt;
}

void ZRModifyPasswordViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setEndsEditingOnTouch(true);
    m_old = ZRAccountForm::textField(view(), QStringLiteral("请输入旧密码"), true);
    m_new = ZRAccountForm::textField(view(), QStringLiteral("请输入新密码"), true);
    m_again = ZRAccountForm::textField(view(), QStringLiteral("请再次输入新密码"), true);
    m_comfireButton = ZRAccountForm::filledButton(view(), QStringLiteral("确定"));
    ZRAccountForm::stack({m_old, m_new, m_again, m_comfireButton}, 84);
    // Return moves on: old → new → again, which gives up the keyboard.
    connect(m_old, &QLineEdit::returnPressed, m_new, [this] { m_new->becomeFirstResponder(); });
    // The third field has no connection of its own here, so the chain ends there and Return does
    // not send the form; only the button runs confirm().
    connect(m_new, &QLineEdit::returnPressed, m_again, [this] { m_again->becomeFirstResponder(); });
    connect(m_comfireButton, &QAbstractButton::clicked, this, &ZRModifyPasswordViewController::confirm);
}

void ZRModifyPasswordViewController::confirm()
{
    // Editing is ended on the whole view, since any of the three fields may hold the keyboard.
    platform::KeyboardNotifier::endEditing(view());
    const QString newPassword = m_new->text();
    if (const auto failure = validationFailure(m_old->text(), newPassword, m_again->text())) {
        showTipWithContent(*failure);
        return;
    }
    const auto& user = ZRAppData::shareInstance().userInfo;
    auto params = std::make_shared<ZRModifyPasswordInterfaceParams>();
    params->mobile = ZRAppInterfaceParams::currentMobile();
    params->theNewPassword = newPassword;
    params->theOldPassword = m_old->text();
    params->operType = QStringLiteral("changepw");
    // The mobile is copied now, because by the time the answer arrives the shared record may
    // belong to another user or be gone.
    const QString mobile = user ? user->mobile : QString();
    QPointer<ZRModifyPasswordViewController> self(this);
    ZRCivraSecondTermNetworkEngine::shareInstance().modifyPasswordWithParams(
        params,
        [self, newPassword, mobile](const GWInterfaceReturnResult&) {
            // The kept password follows the change, for the user whose password it was.
            ZRAppData& data = ZRAppData::shareInstance();
            // The mobile must still match the one noted at sending, so a login as someone else in
            // the meantime keeps its own password. An empty kept password stays empty: a change of
            // password does not start keeping one that was not kept before.
            if (data.userInfo && data.userInfo->mobile == mobile && !data.userInfo->password.isEmpty()) {
                // A copy is changed and handed back through setUserInfo(), so the other fields of
                // the record go along unchanged.
                ZRUserInfo user = *data.userInfo;
                user.password = newPassword;
                data.setUserInfo(user);
            }
            if (!self)
                return;
            self->showTipWithContent(QStringLiteral("密码修改成功"));
            if (self->navigationController())
                self->navigationController()->popViewControllerAnimated(true);
        },
        [self](const platform::Error& error) {
            if (self)
                self->showTipWithContent(error.description);
        });
}
