/*
 * Takes an invitation code, sends it with the current user's mobile and closes the page after the
 * person information has been read again. The second request starts only from the success of the
 * first, and only while the page exists. Accepted answers are written to the user record shared
 * through ZRAppData even when the page is gone, whereas tips and navigation need the page and are
 * skipped without it.
 */
#include "features/account/ZRAddYaoQingCodeViewController.h"

#include "features/account/ZRAccountForm.h"
#include "platform/ClassRegistry.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NavigationController.h"
#include "platform/NotificationCenter.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraSecondTermNetworkEngine.h"
#include "services/platformserver/ZRGetPersonInfoInterfaceParams.h"
#include "services/platformserver/ZRItationcodeParams.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRAddYaoQingCodeViewController)

ZRAddYaoQingCodeViewController::ZRAddYaoQingCodeViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRAddYaoQingCodeViewController::~ZRAddYaoQingCodeViewController() = default;

void ZRAddYaoQingCodeViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setEndsEditingOnTouch(true);
    m_codeTextField = ZRAccountForm::textField(view(), QStringLiteral("请输入邀请码"));
    m_codeSureButton = ZRAccountForm::filledButton(view(), QStringLiteral("确定"));
    // The field stands at 84 and the button at 84 + 44 + 12 = 140.
    ZRAccountForm::stack({m_codeTextField, m_codeSureButton}, 84);
    connect(m_codeSureButton, &QAbstractButton::clicked, this, &ZRAddYaoQingCodeViewController::CodeSurebtnClickTo);
}

void ZRAddYaoQingCodeViewController::CodeSurebtnClickTo()
{
    platform::KeyboardNotifier::endEditing(view());
    const QString code = m_codeTextField->text();
    if (code.isEmpty()) {
        showTipWithContent(QStringLiteral("请输入邀请码"));
        return;
    }
    auto params = std::make_shared<ZRItationcodeParams>();
    params->mobile = ZRAppInterfaceParams::currentMobile();
    params->invitation_code = code;
    // The answer may come after the page is destroyed; the QPointer is null by then, where a
    // captured this would dangle.
    QPointer<ZRAddYaoQingCodeViewController> self(this);
    ZRCivraSecondTermNetworkEngine::shareInstance().updateInvitationcodeWithParams(
        params,
        [self, code](const GWInterfaceReturnResult&) {
            // Stored before the notification is posted, so that a receiver reading the user record
            // finds the new code. Without a user record there is nothing to update.
            if (auto& current = ZRAppData::shareInstance().userInfo)
                current->invitation_code = code;
            platform::NotificationCenter::defaultCenter().post(ZRAppDataRefreshPersonInfoViewNotification);
            if (self)
                self->reloadPersonInfo();
        },
        [self](const platform::Error& error) {
            if (self)
                self->showTipWithContent(error.description);
        });
}

void ZRAddYaoQingCodeViewController::reloadPersonInfo()
{
    auto params = std::make_shared<ZRGetPersonInfoInterfaceParams>();
    params->mobile = ZRAppInterfaceParams::currentMobile();
    QPointer<ZRAddYaoQingCodeViewController> self(this);
    ZRCivraSecondTermNetworkEngine::shareInstance().getPerInfoWithParams(
        params,
        [self](const GWInterfaceReturnResult& result) {
            // Only these four values are copied; the other fields of the shared record, such as
            // the mobile, keep what they had. An answer of another type would give a
            // default-constructed record here.
            const ZRUserInfo answer = result.returnObject.value<ZRUserInfo>();
            if (auto& current = ZRAppData::shareInstance().userInfo) {
                current->age = answer.age;
                current->gender = answer.gender;
                current->invitation_code = answer.invitation_code;
                current->spread_code = answer.spread_code;
            }
            // Posted whether or not the page still exists, since the shared record concerns other
            // pages too.
            platform::NotificationCenter::defaultCenter().post(ZRAppDataGetUserSpreadCodeNotification);
            if (self && self->navigationController())
                self->navigationController()->popViewControllerAnimated(true);
        },
        [self](const platform::Error& error) {
            // The code itself was accepted by now; only the reading failed, so the page stays open
            // with the tip.
            if (self)
                self->showTipWithContent(error.description);
        });
}
