/*
 * Holds a name and a number as plain text, with no check of either field's format.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

// A contact: name and mobile number.
class ZRContactInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString name MEMBER name)
public:
    QString mobile;
    QString name;

    bool operator==(const ZRContactInfo&) const = default;
};
