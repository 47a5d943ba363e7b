/*
 * Carries the mobile number and user id of a points request, both of which go into the signed
 * string.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// The points of a user.
class ZRGetPointsInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString userId MEMBER userId)
public:
    explicit ZRGetPointsInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    // Both fields must have their final values before signing, since the string is built from them
    // on each call.
    QString mobile;
    QString userId;

    platform::KeyMap jsonKeyMap() const override;
    QString businessStringForInterfaceSign() const override;
};
