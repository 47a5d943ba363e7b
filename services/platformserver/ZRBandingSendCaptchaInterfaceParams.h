/*
 * Carries the one phone number of the captcha request, which is both a property of the record and
 * the business string of its signature.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// Sends the SMS captcha of the binding page.
class ZRBandingSendCaptchaInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString mobile MEMBER mobile)
public:
    explicit ZRBandingSendCaptchaInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString mobile;

    QString businessStringForInterfaceSign() const override;
};
