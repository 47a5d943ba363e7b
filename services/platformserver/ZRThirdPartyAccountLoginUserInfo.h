#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>

// A social-network account as the first-login and mobile-bound checks answer it. The password
// stays in memory: it is never archived.
class ZRThirdPartyAccountLoginUserInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString username MEMBER username)
    Q_PROPERTY(QString password MEMBER password)
    Q_PROPERTY(QString is_first_login MEMBER is_first_login)
    Q_PROPERTY(QString is_banding MEMBER is_banding)
public:
    QString username;
    QString password;
    QString is_first_login;
    QString is_banding;

    // The two flags read as booleans (see boolValueOfText).
    bool isFirstLogin() const { return boolValueOfText(is_first_login); }
    bool isBanding() const { return boolValueOfText(is_banding); }
    // The platform's text-to-boolean rule: YES when the text begins, after leading spaces, an
    // optional sign and zeros, with "Y", "y", "T", "t" or a digit 1 to 9 ("true" and "1" are
    // YES, "false" and "0" are NO).
    static bool boolValueOfText(const QString& text);

    static platform::KeyMap archiveKeysByPropertyKey();

    bool operator==(const ZRThirdPartyAccountLoginUserInfo&) const = default;
};
