#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>

// The adverts and messages of a main page. Its fields replace the common fields of the same
// keys; "os_tpe" is the server's spelling and travels beside the common "os_type".
class ZRMainMessageInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString baseLine MEMBER baseLine)
    Q_PROPERTY(QString province MEMBER province)
    Q_PROPERTY(QString city_code MEMBER city_code)
    Q_PROPERTY(QString imsi MEMBER imsi)
    Q_PROPERTY(QString os_tpe MEMBER os_tpe)
    Q_PROPERTY(QString product_version MEMBER product_version)
    Q_PROPERTY(QString client_type MEMBER client_type)
    Q_PROPERTY(QString adv_busiType MEMBER adv_busiType)
public:
    explicit ZRMainMessageInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString baseLine;
    QString province;
    QString city_code;
    QString imsi;
    QString os_tpe;
    QString product_version;
    QString client_type;
    QString adv_busiType;
};
