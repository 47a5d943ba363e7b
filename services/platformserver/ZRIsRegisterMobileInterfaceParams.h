/*
 * Carries the number to check and uses the same number as the signing string.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// Whether a mobile number is registered.
class ZRIsRegisterMobileInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString mobile MEMBER mobile)
public:
    explicit ZRIsRegisterMobileInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    // Stored without trimming or format checks, so the caller must supply the form it wants
    // signed.
    QString mobile;

    QString businessStringForInterfaceSign() const override;
};
