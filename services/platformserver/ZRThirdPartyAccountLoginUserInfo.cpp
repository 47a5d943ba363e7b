/*
 * Registers the account record, sets how its password is archived and holds the rule by which
 * isFirstLogin() and isBanding() read their texts. The rule moves one index forward past the parts
 * that don't matter, then decides on a single character.
 */
#include "services/platformserver/ZRThirdPartyAccountLoginUserInfo.h"

#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRThirdPartyAccountLoginUserInfo)

platform::KeyMap ZRThirdPartyAccountLoginUserInfo::archiveKeysByPropertyKey()
{
    return {{QStringLiteral("password"), QString()}};
}

bool ZRThirdPartyAccountLoginUserInfo::boolValueOfText(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    // At most one sign is skipped, so "+-1" stops at "-" and is false.
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    while (i < text.size() && text.at(i) == QLatin1Char('0'))
        ++i;
    // Nothing is left for an empty text or for one such as " -00"; both are false.
    if (i >= text.size())
        return false;
    const QChar c = text.at(i);
    // "007" stops at "7" and is true; "0x1" stops at "x" and is false.
    return c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') || c == QLatin1Char('t')
        || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
}
