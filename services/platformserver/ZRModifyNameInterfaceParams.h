/*
 * Carries the new name, the old name and the mobile number of one request. The two names are
 * called differently by the server, so jsonKeyMap gives its keys for them.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>

// A user-name change.
class ZRModifyNameInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString theNewUserName MEMBER theNewUserName)
    Q_PROPERTY(QString theOldUserName MEMBER theOldUserName)
    Q_PROPERTY(QString mobile MEMBER mobile)
public:
    explicit ZRModifyNameInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString theNewUserName;
    QString theOldUserName;
    QString mobile;

    platform::KeyMap jsonKeyMap() const override;
};
