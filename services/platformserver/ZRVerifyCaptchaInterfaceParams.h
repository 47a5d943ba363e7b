/*
 * Holds the captcha and the mobile it belongs to, and overrides the signature text so that both
 * values enter it; the other request behaviour is inherited.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// Verifies the SMS captcha of the binding page.
class ZRVerifyCaptchaInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString captcha MEMBER captcha)
    Q_PROPERTY(QString mobile MEMBER mobile)
public:
    explicit ZRVerifyCaptchaInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString captcha;
    QString mobile;

    QString businessStringForInterfaceSign() const override;
};
