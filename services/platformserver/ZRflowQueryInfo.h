/*
 * Holds a package's amounts as texts beside their unit. Convert total, leave and used to numbers
 * before any arithmetic, and look at unit before comparing two packages.
 */
#pragma once

#include "services/frame/GWInterfaceResponseData.h"

#include <QString>

// One data package of the user's mobile line.
class ZRflowQueryInfo : public GWInterfaceResponseData {
    Q_GADGET
    Q_PROPERTY(QString sServiceNbr MEMBER sServiceNbr)
    Q_PROPERTY(QString offeringName MEMBER offeringName)
    Q_PROPERTY(QString itemCode MEMBER itemCode)
    Q_PROPERTY(QString total MEMBER total)
    Q_PROPERTY(QString leave MEMBER leave)
    Q_PROPERTY(QString used MEMBER used)
    Q_PROPERTY(QString unit MEMBER unit)
public:
    QString sServiceNbr;
    QString offeringName;
    QString itemCode;
    QString total;
    QString leave;
    QString used;
    QString unit;

    // Compares texts, so a total of "1024" and one of "1024.0" make two packages unequal.
    bool operator==(const ZRflowQueryInfo&) const = default;
};
