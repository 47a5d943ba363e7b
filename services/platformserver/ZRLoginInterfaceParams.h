#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>

// A login. The engine replaces the plain password with its cipher text before sending.
class ZRLoginInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString password MEMBER password)
public:
    explicit ZRLoginInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString mobile;
    QString password;
};
