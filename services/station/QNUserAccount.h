#pragma once

#include <QString>

// What the station side knows of the current user. Only the signing account is here yet.
class QNUserTool {
public:
    // The logged-in user's identifier as a decimal integer; "－1" (a full-width minus sign and 1)
    // when nobody is logged in.
    static QString user_ID();
    // The logged-in user's password; the configured placeholder password when nobody is logged
    // in. Only ever signed, never sent or logged.
    static QString password();
};
