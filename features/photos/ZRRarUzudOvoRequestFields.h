#pragma once

#include <QString>

// What the photo requests say of the user and of a photo. The user is named by the mobile number
// of the current user record, or "unknown" when there is none; a photo by its guid as a number.
class ZRRarUzudOvoRequestFields {
public:
    // The current user's mobile number, or "unknown" when there is no user or the number is empty.
    static QString mobile();
    // The mobile number of a logged-in user; empty while nobody is logged in.
    static QString loggedInMobile();
    // A guid as the decimal text of its 64-bit value (sign and leading zeros as a number writes
    // them); a null text, so that no field goes out, for a guid that is not a decimal number.
    static QString guid(const QString& guid);
};
