#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QVariant>

// A page of the road-condition list, with an optional keyword.
class ZRRoadConditionBroadcastInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QVariant pageNumber MEMBER pageNumber)
    Q_PROPERTY(QVariant pageSize MEMBER pageSize)
    Q_PROPERTY(QString keyword MEMBER keyword)
    Q_PROPERTY(QString userID MEMBER userID)
public:
    explicit ZRRoadConditionBroadcastInterfaceParams(QObject* parent = nullptr) : ZRAppInterfaceParams(parent) {}

    QVariant pageNumber;
    QVariant pageSize;
    QString keyword;
    QString userID;

    platform::KeyMap jsonKeyMap() const override;
    QString businessStringForInterfaceSign() const override;
};
