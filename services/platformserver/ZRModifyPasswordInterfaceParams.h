#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// A password change: the two passwords leave the device enciphered (the engine writes
// the enciphered texts back into the record).
class ZRModifyPasswordInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString theNewPassword MEMBER theNewPassword)
    Q_PROPERTY(QString theOldPassword MEMBER theOldPassword)
    Q_PROPERTY(QString operType MEMBER operType)
public:
    explicit ZRModifyPasswordInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString mobile;
    QString theNewPassword;
    QString theOldPassword;
    QString operType;

    platform::KeyMap jsonKeyMap() const override;
    QString businessStringForInterfaceSign() const override;
};
