/*
 * Holds the two text fields of the menu query. The engine lays them over its fixed client fields
 * and sends the result as a GET.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// The level-one menu query.
class ZRCivraFirstLevelMainMenuInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString switchSystemType MEMBER switchSystemType)
    Q_PROPERTY(QString menuVer MEMBER menuVer)
public:
    explicit ZRCivraFirstLevelMainMenuInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString switchSystemType;
    QString menuVer;
};
