/*
 * Carries the binding request's three text fields as Qt properties. The signing text uses the
 * value of landType and not its JSON name, so a change to the key map leaves that text as it was.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// Saves the binding of a social-network account to a mobile number.
class ZRThirdAccountSaveInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString landType MEMBER landType)
    Q_PROPERTY(QString relaKey MEMBER relaKey)
    Q_PROPERTY(QString mobile MEMBER mobile)
public:
    explicit ZRThirdAccountSaveInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString landType;
    QString relaKey;
    QString mobile;

    platform::KeyMap jsonKeyMap() const override;
    QString businessStringForInterfaceSign() const override;
};
