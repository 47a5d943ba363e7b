/*
 * Changes the current user's nickname: confirm() trims the typed text, refuses an empty result,
 * and sends the new name together with the old one. On success the shared user record is changed
 * first, then the page, if still there, shows a tip, posts the notification and calls its
 * completion handler. The page does not pop itself.
 */
#include "features/account/ZRModifyNameViewController.h"

#include "features/account/ZRAccountForm.h"
#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/platformserver/ZRModifyNameInterfaceParams.h"

#include <QRegularExpression>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRModifyNameViewController)

ZRModifyNameViewController::ZRModifyNameViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRModifyNameViewController::~ZRModifyNameViewController() = default;

// The pattern matches a run of blanks at either end, and remove() takes out both matches from a
// copy: "  Ann Lee\t" becomes "Ann Lee", its inner space kept. Text made only of spaces and tabs
// becomes empty, which is what confirm() tests for.
QString ZRModifyNameViewController::trimmedName(const QString& name)
{
    static const QRegularExpression ends(QStringLiteral("^[ \\t]+|[ \\t]+$"));
    QString out = name;
    return out.remove(ends);
}

void ZRModifyNameViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("修改昵称"));
    setEndsEditingOnTouch(true);
    m_field = ZRAccountForm::textField(view(), QStringLiteral("请输入新昵称"));
    m_confirmButton = ZRAccountForm::filledButton(view(), QStringLiteral("确定"));
    ZRAccountForm::stack({m_field, m_confirmButton}, 84);
    connect(m_confirmButton, &QAbstractButton::clicked, this, &ZRModifyNameViewController::confirm);
}

void ZRModifyNameViewController::confirm()
{
    m_field->resignFirstResponder();
    const QString newName = trimmedName(m_field->text());
    if (newName.isEmpty()) {
        showTipWithContent(QStringLiteral("昵称不能为空"));
        return;
    }
    const auto& user = ZRAppData::shareInstance().userInfo;
    auto params = std::make_shared<ZRModifyNameInterfaceParams>();
    params->mobile = ZRAppInterfaceParams::currentMobile();
    params->theNewUserName = newName;
    // The old name is trimmed by the same rule as the new one, and is empty when no user record
    // exists.
    params->theOldUserName = trimmedName(user ? user->userName : QString());
    QPointer<ZRModifyNameViewController> self(this);
    ZRCivraFirstTermNetworkEngine::shareInstance().modifyNameParamWithParams(
        params,
        [self, newName](const GWInterfaceReturnResult&) {
            // The record is written whether or not the page survives, and before the notification,
            // so observers that read it find the new name.
            auto& current = ZRAppData::shareInstance().userInfo;
            if (current)
                current->userName = newName;
            if (!self)
                return;
            self->showTipWithContent(QStringLiteral("昵称修改成功"));
            platform::NotificationCenter::defaultCenter().post(ZRAppDataModifyNameNotification, self.data());
            // If the user record is gone by the time the answer comes, the handler receives a
            // default ZRUserInfo, as its parameter cannot be empty.
            if (self->m_completionHandler)
                self->m_completionHandler(current.value_or(ZRUserInfo()));
        },
        [self](const platform::Error& error) {
            if (self)
                self->showTipWithContent(error.description);
        });
}
