#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The home page's app items; no fields of its own.
class ZRHomePageAppItemInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
public:
    explicit ZRHomePageAppItemInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString businessStringForInterfaceSign() const override;
};
