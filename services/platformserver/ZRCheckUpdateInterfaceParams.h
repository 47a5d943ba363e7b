#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// The update check; its service type is set by the caller.
class ZRCheckUpdateInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(int isPermiss MEMBER isPermiss)
public:
    explicit ZRCheckUpdateInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    int isPermiss = 0;
};
