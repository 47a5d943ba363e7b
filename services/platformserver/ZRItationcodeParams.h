/*
 * Carries a mobile number and the code entered, adding no key mapping or signing override to what
 * ZRAppInterfaceParams provides.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// The invitation code a user enters.
class ZRItationcodeParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString invitation_code MEMBER invitation_code)
public:
    explicit ZRItationcodeParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    // Neither field is checked here, so empty values are kept as they are.
    QString mobile;
    QString invitation_code;
};
