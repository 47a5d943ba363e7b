/*
 * Carries the texts of a sign-in request as named properties. It overrides neither the key map,
 * the validation nor the signature text, so ZRAppInterfaceParams decides all three.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>

// The daily sign-in of a user.
class ZRUserSignInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString paId MEMBER paId)
    Q_PROPERTY(QString cityCode MEMBER cityCode)
public:
    explicit ZRUserSignInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString mobile;
    QString paId;
    QString cityCode;
};
