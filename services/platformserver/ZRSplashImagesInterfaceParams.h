#pragma once

#include "services/frame/GWInterfaceParams.h"

#include <QString>

// The splash images of a city and screen. Its service type is its own field, unset unless the
// caller sets it.
class ZRSplashImagesInterfaceParams : public GWInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString screenResolution MEMBER screenResolution)
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString serviceType MEMBER serviceType)
public:
    explicit ZRSplashImagesInterfaceParams(QObject* parent = nullptr)
        : GWInterfaceParams(parent)
    {
    }

    QString screenResolution;
    QString cityCode;
    QString serviceType;

    platform::KeyMap jsonKeyMap() const override;
};
