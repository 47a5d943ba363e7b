/*
 * Carries the wanted banner groups with a city code and a position, and signs the groups alone.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The banner groups of the home page; the groups are what is signed.
class ZRMainBannersParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QStringList groups MEMBER groups)
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString longitude MEMBER longitude)
    Q_PROPERTY(QString latitude MEMBER latitude)
public:
    explicit ZRMainBannersParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    // Order matters, because the signing string joins the groups as listed.
    QStringList groups;
    QString cityCode;
    // Coordinates are text, so no number formatting or rounding happens in this class.
    QString longitude;
    QString latitude;

    platform::KeyMap jsonKeyMap() const override;
    QString businessStringForInterfaceSign() const override;
};
