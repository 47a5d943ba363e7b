#pragma once

#include "features/web-news/AbilityOpenCommand.h"
#include "platform/AlertViewDelegate.h"

// The confirm command: an alert with the arguments' "title" and "info", the buttons "取消"
// (answers failure) and "确定" (answers success).
class AbilityOpenAlertViewCommand : public AbilityOpenCommand, public platform::AlertViewDelegate {
    Q_OBJECT
public:
    using AbilityOpenCommand::AbilityOpenCommand;

    void executeWithArguments(const QVariantMap& arguments) override;
    void alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex) override;
};
