/*
 * Carries the changed person fields as text-only Qt properties, with the mobile number beside
 * them; the key map and the signing text come from the base class.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// The person information a user changes: age and gender.
class ZRUpdatePersonInfoInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString age MEMBER age)
    Q_PROPERTY(QString gender MEMBER gender)
public:
    explicit ZRUpdatePersonInfoInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString mobile;
    QString age;
    QString gender;
};
