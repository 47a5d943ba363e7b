/*
 * Changes the age of the current user: viewDidLoad() builds a field and a button, and the button
 * runs confirm(), which checks the text, sends it and handles the answer. A refused text ends in a
 * tip and sends nothing. The answer comes through callbacks that hold the page by a QPointer,
 * since it may be gone by then.
 */
#include "features/account/ZRModifyAgeViewController.h"

#include "features/account/ZRAccountForm.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraSecondTermNetworkEngine.h"
#include "services/platformserver/ZRUpdatePersonInfoInterfaceParams.h"

#include <QRegularExpression>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRModifyAgeViewController)

ZRModifyAgeViewController::ZRModifyAgeViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRModifyAgeViewController::~ZRModifyAgeViewController() = default;

// Sign and digits are captured apart, and at most nine digits are taken, so the value fits an int.
// "25岁" gives 25, "-3" gives -3 and "abc" gives 0. A longer number is cut: "1234567890" gives
// 123456789, still outside the range confirm() accepts.
int ZRModifyAgeViewController::leadingInteger(const QString& text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?)(\\d{1,9})"));
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch())
        return 0;
    const int value = match.captured(2).toInt();
    return match.captured(1) == QLatin1String("-") ? -value : value;
}

void ZRModifyAgeViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("修改年龄"));
    setEndsEditingOnTouch(true);
    m_field = ZRAccountForm::textField(view(), QStringLiteral("请输入年龄"));
    m_confirmButton = ZRAccountForm::filledButton(view(), QStringLiteral("确定"));
    ZRAccountForm::stack({m_field, m_confirmButton}, 84);
    connect(m_confirmButton, &QAbstractButton::clicked, this, &ZRModifyAgeViewController::confirm);
}

void ZRModifyAgeViewController::confirm()
{
    m_field->resignFirstResponder();
    const QString text = m_field->text();
    if (text.isEmpty()) {
        showTipWithContent(QStringLiteral("年龄不能为空"));
        return;
    }
    const int age = leadingInteger(text);
    // Text without leading digits arrives here as 0, so this one test refuses it along with
    // negative and too large numbers.
    if (age < 1 || age >= 100) {
        showTipWithContent(QStringLiteral("请输入年龄，1到99"));
        return;
    }
    auto params = std::make_shared<ZRUpdatePersonInfoInterfaceParams>();
    params->mobile = ZRAppInterfaceParams::currentMobile();
    params->age = text;
    QPointer<ZRModifyAgeViewController> self(this);
    ZRCivraSecondTermNetworkEngine::shareInstance().updatePersonInfoWithParams(
        params,
        [self, text](const GWInterfaceReturnResult&) {
            // Updating the shared record comes before the page check, so an accepted change is
            // kept even when the page has gone. Without a user record there is nothing to update.
            if (auto& current = ZRAppData::shareInstance().userInfo)
                current->age = text;
            if (!self)
                return;
            self->showTipWithContent(QStringLiteral("修改年龄成功"));
            if (self->navigationController())
                self->navigationController()->popViewControllerAnimated(true);
        },
        [self](const platform::Error& error) {
            if (self)
                self->showTipWithContent(error.description);
        });
}
