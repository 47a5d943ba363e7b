/*
 * Lets the user pick contacts from a list and sends the picked entries to the page. A request asks
 * for access; the callback then builds the entries and presents the picker with this command as
 * its delegate. The picked entries come back through passAndDisplayChoosedContacts, which answers.
 */
#include "features/web-news/AbilityOpenContactCommand.h"

#include "features/web-news/ChooseContactListViewController.h"
#include "platform/ContactStore.h"

QString AbilityOpenContactCommand::contactEntry(const platform::Contact& contact, const QString& number)
{
    // Nothing separates the name parts: 王, an empty middle name, 小明 and 123 give "王小明-123". A
    // contact without a name gives "-123".
    return contact.familyName + contact.middleName + contact.givenName + QLatin1Char('-') + number;
}

void AbilityOpenContactCommand::executeWithArguments(const QVariantMap& arguments)
{
    AbilityOpenCommand::executeWithArguments(arguments);
    chooseContact();
}

void AbilityOpenContactCommand::chooseContact()
{
    platform::ContactStore::requestAccess(
        [this](bool granted) {
            // The page is read inside the callback because it is held weakly and may be gone by
            // the time access is decided.
            platform::ViewController* page = viewController();
            if (!granted || !page) {
                executeJavascriptInWebViewIsSuccess(false);
                return;
            }
            auto* picker = new ChooseContactListViewController(allContactsFromAddressBook());
            picker->setDelegate(this);
            page->presentViewController(picker, true);
        },
        this);
}

QStringList AbilityOpenContactCommand::allContactsFromAddressBook()
{
    QStringList entries;
    for (const platform::Contact& contact : platform::ContactStore::allPeople()) {
        // first() must not be called on an empty list, so this test has to stay in front of it.
        if (!contact.phoneNumbers.isEmpty())
            entries.append(contactEntry(contact, contact.phoneNumbers.first()));
    }
    return entries;
}

void AbilityOpenContactCommand::passAndDisplayChoosedContacts(const QStringList& contacts)
{
    executeJavascriptInWebViewIsSuccess(true,
                                        resultPairs({{QStringLiteral("phoneNum"), contacts.join(QLatin1Char(','))}}));
}
