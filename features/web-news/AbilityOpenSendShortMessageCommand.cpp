/*
 * Presents the message composer over the command's page and turns the composer's closing result
 * into the answer.
 */
#include "features/web-news/AbilityOpenSendShortMessageCommand.h"

void AbilityOpenSendShortMessageCommand::executeWithArguments(const QVariantMap& arguments)
{
    AbilityOpenCommand::executeWithArguments(arguments);
    platform::ViewController* page = viewController();
    // Checked before a composer is made, so a failure here leaves nothing to dismiss.
    if (!platform::MessageComposeViewController::canSendText() || !page) {
        executeJavascriptInWebViewIsSuccess(false);
        return;
    }
    auto* composer = new platform::MessageComposeViewController;
    composer->setBody(arguments.value(QStringLiteral("content")).toString());
    const QString phone = arguments.value(QStringLiteral("phone_num")).toString();
    // An empty number becomes an empty list, not a list holding one blank recipient.
    composer->setRecipients(phone.isEmpty() ? QStringList() : QStringList{phone});
    // The answer depends on this callback, so it is set before the composer appears.
    composer->setMessageComposeDelegate(this);
    page->presentViewController(composer, true);
}

void AbilityOpenSendShortMessageCommand::messageComposeViewControllerDidFinishWithResult(
    platform::MessageComposeViewController* controller, Result result)
{
    controller->dismissViewController(true);
    executeJavascriptInWebViewIsSuccess(result == Result::Sent);
}
