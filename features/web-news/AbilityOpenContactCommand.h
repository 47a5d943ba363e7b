#pragma once

#include "features/web-news/AbilityOpenCommand.h"
#include "features/web-news/PassAndDisplayTheChoosedContacts.h"
#include "platform/Contact.h"

#include <QStringList>

// The contact picker command: once the user allows access to the contacts, the picker with
// one entry per person (the first number; people without a number are left out); a save
// answers "phoneNum" with the ticked entries joined by ","; a cancel answers nothing. Refused
// access answers failure.
class AbilityOpenContactCommand : public AbilityOpenCommand, public PassAndDisplayTheChoosedContacts {
    Q_OBJECT
public:
    using AbilityOpenCommand::AbilityOpenCommand;

    // The name parts written one after another, "-" and the number.
    static QString contactEntry(const platform::Contact& contact, const QString& number);

    void executeWithArguments(const QVariantMap& arguments) override;
    void chooseContact();
    static QStringList allContactsFromAddressBook();
    void passAndDisplayChoosedContacts(const QStringList& contacts) override;
};
