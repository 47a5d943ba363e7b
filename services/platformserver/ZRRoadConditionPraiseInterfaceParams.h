/*
 * Carries the praise request's two fields as Qt properties; both are QVariant, so a number or a
 * text fits and an unset one stays invalid.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QVariant>

// Praises a road condition.
class ZRRoadConditionPraiseInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QVariant id MEMBER id)
    Q_PROPERTY(QVariant type MEMBER type)
public:
    explicit ZRRoadConditionPraiseInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QVariant id;
    QVariant type;

    QString businessStringForInterfaceSign() const override;
};
