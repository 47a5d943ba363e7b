/*
 * Carries a user name to check together with a mobile number, of which only the name is signed.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// Whether a user name is taken.
class ZRIsRepeatingNameInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString mobile MEMBER mobile)
public:
    explicit ZRIsRepeatingNameInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    // Changing the name after signing leaves the earlier signature string out of date.
    QString name;
    QString mobile;

    QString businessStringForInterfaceSign() const override;
};
