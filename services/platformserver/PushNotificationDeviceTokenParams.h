#pragma once

#include "services/frame/GWInterfaceParams.h"

// The device-token registration: the token as hexadecimal text and the user's mobile number.
class PushNotificationDeviceTokenParams : public GWInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString deviceToken MEMBER deviceToken)
    Q_PROPERTY(QString telephone MEMBER telephone)
public:
    explicit PushNotificationDeviceTokenParams(QObject* parent = nullptr)
        : GWInterfaceParams(parent)
    {
    }

    platform::KeyMap jsonKeyMap() const override
    {
        return {{QStringLiteral("deviceToken"), QStringLiteral("tokenNum")},
                {QStringLiteral("telephone"), QStringLiteral("mobile")}};
    }

    QString deviceToken;
    QString telephone;
};
