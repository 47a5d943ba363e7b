/*
 * Carries the news id as request parameters and overrides both the key mapping and the signing
 * string of its base.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// One news item by its id.
class ZRDetailNewsInfoParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QVariant infoID MEMBER infoID)
public:
    explicit ZRDetailNewsInfoParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    // A QVariant lets the id be held as a number or as text.
    QVariant infoID;

    platform::KeyMap jsonKeyMap() const override;
    QString businessStringForInterfaceSign() const override;
};
