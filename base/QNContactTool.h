#pragma once

#include <QString>
#include <QUrl>

// Places a phone call by handing a "tel:" address to the desktop.
class QNContactTool {
public:
    // The dial address of the number, built from its dial characters only (digits, "+", "*",
    // "#" escaped, ","); everything else is left out. Empty when the number has no digit.
    static QUrl dialURLWithPhoneNo(const QString& phoneNo);
    // Opens the dial address; false when the number has no digit or nothing handles "tel:".
    static bool call(const QString& phoneNo);
};
