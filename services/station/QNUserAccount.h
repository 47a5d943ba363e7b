#pragma once

#include <QString>

// Who the user is, as the station side and its request signer see it, read from the application
// state at each call. A logged-out user is given placeholders, so that station requests, which
// always carry a user, stay well-formed: the id "－1" (a full-width minus sign and 1), the name
// "取个名字真难", and the configured avatar address, mobile number and fallback password.
class QNUserAccount {
public:
    static bool isLogin();
    // The logged-in user's id as a decimal integer.
    static QString user_ID();
    static QString user_name();
    static QString user_url();
    static QString user_tel();
    // Only ever signed, never sent or logged: the record's password, or, for a user whose login
    // kept none in the record (the remember box unticked, a network account), the password of
    // this run's login, which the station verifies the signature with.
    static QString password();
    // Held in memory for the run only, for the user with this mobile.
    static void setSessionPassword(const QString& mobile, const QString& password);
};
