/*
 * Carries the splash request's three text fields as Qt properties. jsonKeyMap() refers to cityCode
 * and osType by their property names in string form, so renaming either one here means changing
 * the map as well.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The splash information of a city and screen.
class ZRSpashParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString osType MEMBER osType)
    Q_PROPERTY(QString screenResolution MEMBER screenResolution)
public:
    explicit ZRSpashParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString cityCode;
    QString osType;
    QString screenResolution;

    platform::KeyMap jsonKeyMap() const override;
};
