/*
 * Sends the whole address book to the page as one text. A request is stored, access to the
 * contacts is asked for, and the answer goes out from the access callback.
 */
#include "features/web-news/AbilityOpenAddressBookCommand.h"

#include "features/web-news/AbilityOpenContactCommand.h"
#include "platform/ContactStore.h"

void AbilityOpenAddressBookCommand::executeWithArguments(const QVariantMap& arguments)
{
    AbilityOpenCommand::executeWithArguments(arguments);
    allContacts();
}

void AbilityOpenAddressBookCommand::allContacts()
{
    platform::ContactStore::requestAccess(
        [this](bool granted) {
            if (!granted) {
                executeJavascriptInWebViewIsSuccess(false);
                return;
            }
            QString numbers;
            // A person with two numbers gives two entries, "name-1;name-2;", and one without
            // numbers gives none; an empty address book still answers success, with an empty text.
            for (const platform::Contact& contact : platform::ContactStore::allPeople()) {
                for (const QString& number : contact.phoneNumbers)
                    numbers += AbilityOpenContactCommand::contactEntry(contact, number) + QLatin1Char(';');
            }
            executeJavascriptInWebViewIsSuccess(true, resultPairs({{QStringLiteral("phone_nums"), numbers}}));
        },
        this);
}
