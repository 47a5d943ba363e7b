/*
 * Carries the user, the roads and the operation of one request. Since userID is the whole business
 * string, it must be set before signing, while a later change of operationType leaves that string
 * as it was.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QVariant>

// Collects or uncollects road conditions (the engine sets the operation type).
class ZRModifyUserCollectionInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString userID MEMBER userID)
    Q_PROPERTY(QVariant roadIDs MEMBER roadIDs)
    Q_PROPERTY(QString operationType MEMBER operationType)
public:
    explicit ZRModifyUserCollectionInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString userID;
    QVariant roadIDs;
    QString operationType;

    platform::KeyMap jsonKeyMap() const override;
    QString businessStringForInterfaceSign() const override;
};
