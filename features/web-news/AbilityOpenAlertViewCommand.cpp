/*
 * Shows an alert for the page's request and sends the answer from the button callback, so the page
 * hears nothing while the alert is open.
 */
#include "features/web-news/AbilityOpenAlertViewCommand.h"

#include "platform/AlertView.h"

void AbilityOpenAlertViewCommand::executeWithArguments(const QVariantMap& arguments)
{
    AbilityOpenCommand::executeWithArguments(arguments);
    auto* alert = new platform::AlertView(arguments.value(QStringLiteral("title")).toString(),
                                          arguments.value(QStringLiteral("info")).toString(), this,
                                          QStringLiteral("取消"), {QStringLiteral("确定")});
    alert->show();
}

void AbilityOpenAlertViewCommand::alertViewClickedButtonAtIndex(platform::AlertView*, int buttonIndex)
{
    // Index 0 is the cancel button and gives false; "确定" has index 1 and gives true.
    executeJavascriptInWebViewIsSuccess(buttonIndex != 0);
}
