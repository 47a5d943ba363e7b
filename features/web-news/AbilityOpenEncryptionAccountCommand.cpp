/*
 * Stores a request's arguments and offers two text helpers that the run itself does not use.
 */
#include "features/web-news/AbilityOpenEncryptionAccountCommand.h"

void AbilityOpenEncryptionAccountCommand::executeWithArguments(const QVariantMap& arguments)
{
    AbilityOpenCommand::executeWithArguments(arguments);
    encryptionAccount();
}

QString AbilityOpenEncryptionAccountCommand::getAccount()
{
    // Here "issucced" is a quoted string, while answerScript writes a bare boolean.
    return QStringLiteral("{\"func_id\":\"12\",\"issucced\":\"false\"}");
}

QString AbilityOpenEncryptionAccountCommand::convertToNSString(const QByteArray& bytes)
{
    // The bytes 0A FF give "0aff"; hexadecimal digits are ASCII, so the Latin-1 conversion loses
    // nothing.
    return QString::fromLatin1(bytes.toHex());
}
