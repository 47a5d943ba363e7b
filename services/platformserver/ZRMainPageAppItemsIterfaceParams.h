#pragma once

#include "services/frame/GWInterfaceParams.h"

#include <QString>
#include <QVariant>

// The level-one menu of a city; the menu version travels as a number.
class ZRMainPageAppItemsIterfaceParams : public GWInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QVariant menuVersion MEMBER menuVersion)
public:
    explicit ZRMainPageAppItemsIterfaceParams(QObject* parent = nullptr)
        : GWInterfaceParams(parent)
    {
    }

    QString cityCode;
    QVariant menuVersion;

    platform::KeyMap jsonKeyMap() const override;
};
