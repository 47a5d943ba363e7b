/*
 * Collects the client facts sent with a device-token registration; PushNotificationNetworkEngine
 * fills one and reads it back at once as a field set.
 */
#pragma once

#include "services/frame/GWInterfaceParams.h"

// The common fields of the device-token registration.
class PushNotificationCommonParams : public GWInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString clientType MEMBER clientType)
    Q_PROPERTY(QString clientVersion MEMBER clientVersion)
    Q_PROPERTY(QString clientChannel MEMBER clientChannel)
    Q_PROPERTY(QString osType MEMBER osType)
    Q_PROPERTY(QString IMSI MEMBER IMSI)
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString distributionChannel MEMBER distributionChannel)
public:
    explicit PushNotificationCommonParams(QObject* parent = nullptr)
        : GWInterfaceParams(parent)
    {
    }

    platform::KeyMap jsonKeyMap() const override
    {
        // clientType goes out as clientVerType, while osType, cityCode and distributionChannel are
        // not listed and keep their own names.
        return {{QStringLiteral("clientType"), QStringLiteral("clientVerType")},
                {QStringLiteral("clientVersion"), QStringLiteral("clientVerNum")},
                {QStringLiteral("clientChannel"), QStringLiteral("clientChannelType")},
                {QStringLiteral("IMSI"), QStringLiteral("imsi")}};
    }

    // A member left null still goes out, as JSON null.
    QString clientType;
    QString clientVersion;
    QString clientChannel;
    QString osType;
    QString IMSI;
    QString cityCode;
    QString distributionChannel;
};
