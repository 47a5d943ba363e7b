/*
 * Carries the menu item and the car's details as text properties of a violation query. The class
 * adds no check of its own, so whoever fills it must see to empty fields before sending.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// The violation query of one car.
class ZRViolationQueriesInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString item_id MEMBER item_id)
    Q_PROPERTY(QString carNo MEMBER carNo)
    Q_PROPERTY(QString carType MEMBER carType)
    Q_PROPERTY(QString carLastCodes MEMBER carLastCodes)
    Q_PROPERTY(QString keyNamesOfRele MEMBER keyNamesOfRele)
public:
    explicit ZRViolationQueriesInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString item_id;
    QString carNo;
    QString carType;
    QString carLastCodes;
    QString keyNamesOfRele;
};
