/*
 * Holds the identifier of the road whose detail is requested, and overrides the naming and signing
 * hooks for it.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QVariant>

// One road condition's detail.
class ZRRoadConditionBroadcastDetailInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QVariant roadID MEMBER roadID)
public:
    explicit ZRRoadConditionBroadcastDetailInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    // As a QVariant it can hold a number or a text, and is invalid until set.
    QVariant roadID;

    platform::KeyMap jsonKeyMap() const override;
    QString businessStringForInterfaceSign() const override;
};
