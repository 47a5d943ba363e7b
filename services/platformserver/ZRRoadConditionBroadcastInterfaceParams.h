#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>

// A page of the road-condition list, with an optional keyword.
class ZRRoadConditionBroadcastInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(qint64 pageNumber MEMBER pageNumber)
    Q_PROPERTY(qint64 pageSize MEMBER pageSize)
    Q_PROPERTY(QString keyword MEMBER keyword)
    Q_PROPERTY(QString userID MEMBER userID)
public:
    explicit ZRRoadConditionBroadcastInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    // Integers: always sent as JSON numbers, 0 when unset.
    qint64 pageNumber = 0;
    qint64 pageSize = 0;
    QString keyword;
    QString userID;

    platform::KeyMap jsonKeyMap() const override;
    QString businessStringForInterfaceSign() const override;
};
