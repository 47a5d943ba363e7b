/*
 * Carries the id of the car to delete; the property name keyGroupId is resolved at run time, so
 * renaming it affects reflection.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// Deletes a registered car.
class ZRDeleteWZCarInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString keyGroupId MEMBER keyGroupId)
public:
    explicit ZRDeleteWZCarInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString keyGroupId;
};
