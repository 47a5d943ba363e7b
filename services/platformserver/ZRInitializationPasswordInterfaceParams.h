#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// Asks the server to send an initial password by SMS.
class ZRInitializationPasswordInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString mobile MEMBER mobile)
public:
    explicit ZRInitializationPasswordInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString mobile;

    QString businessStringForInterfaceSign() const override;
};
