#pragma once

#include <QString>
#include <QUrl>

// Places a phone call by handing a "tel:" address to the desktop.
class QNContactTool {
public:
    // The dial address of the number, built from its dial characters only (digits, "+", "*",
    // "#" escaped, ","); everything else is left out. Empty when the number has no digit.
    static QUrl dialURLWithPhoneNo(const QString& phoneNo);
    // What the user reads when this machine has nothing that dials.
    static inline const QString UnavailableTip = QStringLiteral("本机无法拨打电话");
    // Opens the dial address; false when the number has no digit or nothing handles "tel:",
    // which the user is told.
    static bool call(const QString& phoneNo);
};
