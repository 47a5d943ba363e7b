#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// Registration with a mobile number and its SMS code; the engine enciphers the code in the
// record before it is signed and sent.
class ZRSimpleRegisterInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString validate_code MEMBER validate_code)
public:
    explicit ZRSimpleRegisterInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString mobile;
    QString validate_code;

    QString businessStringForInterfaceSign() const override;
};
