#pragma once

#include <QString>
#include <QUrl>

// Places a phone call by handing a "tel:" address to the desktop.
class QNContactTool {
public:
    // The dial address of the number: digits, a leading "+", "*", "#" and ","; blanks, "-",
    // "." and brackets are dropped. Empty when the number holds anything else or no digit.
    static QUrl dialURLWithPhoneNo(const QString& phoneNo);
    // Opens the dial address; false when the number is refused or nothing handles "tel:".
    static bool call(const QString& phoneNo);
};
