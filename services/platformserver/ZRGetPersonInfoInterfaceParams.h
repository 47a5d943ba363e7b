/*
 * Carries the mobile number whose person information is requested, and signs that same number.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// The person information of a user.
class ZRGetPersonInfoInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString mobile MEMBER mobile)
public:
    explicit ZRGetPersonInfoInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    // Set this before signing, because an empty number gives an empty business string.
    QString mobile;

    QString businessStringForInterfaceSign() const override;
};
