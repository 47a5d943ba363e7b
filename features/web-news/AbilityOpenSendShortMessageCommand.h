#pragma once

#include "features/web-news/AbilityOpenCommand.h"
#include "platform/MessageComposeViewController.h"

// The text-message command: the composer with the arguments' "content" and "phone_num" (no
// recipient when absent), answering success when sent and failure otherwise; a device that
// cannot send text messages (this desktop) answers failure at once.
class AbilityOpenSendShortMessageCommand : public AbilityOpenCommand,
                                           public platform::MessageComposeViewControllerDelegate {
    Q_OBJECT
public:
    using AbilityOpenCommand::AbilityOpenCommand;

    void executeWithArguments(const QVariantMap& arguments) override;
    void messageComposeViewControllerDidFinishWithResult(platform::MessageComposeViewController* controller,
                                                         Result result) override;
};
