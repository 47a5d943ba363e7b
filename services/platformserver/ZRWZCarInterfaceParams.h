#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// The user's registered cars of the violation menu item.
class ZRWZCarInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString item_id MEMBER item_id)
    Q_PROPERTY(QString mobile MEMBER mobile)
public:
    explicit ZRWZCarInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString item_id;
    QString mobile;
};
