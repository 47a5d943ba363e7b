/*
 * Holds what a user enters to register as string properties of a parameter record, with an
 * override that adjusts the JSON naming.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>

// A registration. The engine replaces the plain password with its cipher text before sending.
class ZRRegisterInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString password MEMBER password)
    Q_PROPERTY(QString userName MEMBER userName)
    Q_PROPERTY(QString sms MEMBER sms)
    Q_PROPERTY(QString invitation_code MEMBER invitation_code)
public:
    explicit ZRRegisterInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString mobile;
    QString password;
    QString userName;
    QString sms;
    // The key map has no entry for this member, whose own spelling is already in snake case.
    QString invitation_code;

    platform::KeyMap jsonKeyMap() const override;
};
