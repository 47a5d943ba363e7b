#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// Whether a mobile number is already bound to a social-network account.
class ZRMobileIsBangThirdPartyInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString mobile MEMBER mobile)
public:
    explicit ZRMobileIsBangThirdPartyInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString mobile;

    QString businessStringForInterfaceSign() const override;
};
