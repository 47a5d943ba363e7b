#pragma once

#include "features/web-news/AbilityOpenCommand.h"

#include <QByteArray>

// The account command: running it stores the arguments and calls encryptionAccount, which does
// nothing; no answer is sent.
class AbilityOpenEncryptionAccountCommand : public AbilityOpenCommand {
    Q_OBJECT
public:
    using AbilityOpenCommand::AbilityOpenCommand;

    void executeWithArguments(const QVariantMap& arguments) override;
    void encryptionAccount() {}
    // The fixed text {"func_id":"12","issucced":"false"}.
    static QString getAccount();
    // The bytes as lower-case hexadecimal, two digits a byte.
    static QString convertToNSString(const QByteArray& bytes);
};
