#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>

// A service-type request that names a user by mobile number alone.
class ZRMobileInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString mobile MEMBER mobile)
public:
    explicit ZRMobileInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString mobile;
};
