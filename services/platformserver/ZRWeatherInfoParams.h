#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The weather of a city, by its name.
class ZRWeatherInfoParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString cityName MEMBER cityName)
public:
    explicit ZRWeatherInfoParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString cityName;
};
