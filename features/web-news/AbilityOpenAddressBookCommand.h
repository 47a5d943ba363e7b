#pragma once

#include "features/web-news/AbilityOpenCommand.h"

// The address-book command: once the user allows access to the contacts, success with
// "phone_nums": for every person, each number in order as "name-number;"; refused access
// answers failure.
class AbilityOpenAddressBookCommand : public AbilityOpenCommand {
    Q_OBJECT
public:
    using AbilityOpenCommand::AbilityOpenCommand;

    void executeWithArguments(const QVariantMap& arguments) override;
    void allContacts();
};
