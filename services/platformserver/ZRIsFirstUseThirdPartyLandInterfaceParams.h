#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// Whether a social-network account logs in for the first time: the network and the user's
// identifier there.
class ZRIsFirstUseThirdPartyLandInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString landType MEMBER landType)
    Q_PROPERTY(QString relaKey MEMBER relaKey)
public:
    explicit ZRIsFirstUseThirdPartyLandInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString landType;
    QString relaKey;

    platform::KeyMap jsonKeyMap() const override;
    QString businessStringForInterfaceSign() const override;
};
