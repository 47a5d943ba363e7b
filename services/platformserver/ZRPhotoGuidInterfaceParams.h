#pragma once

#include "services/frame/GWInterfaceParams.h"

#include <QString>

// A praise or collection of a photo, or its withdrawal: the photo and the user's mobile.
class ZRPhotoGuidInterfaceParams : public GWInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString guid MEMBER guid)
    Q_PROPERTY(QString mobile MEMBER mobile)
public:
    explicit ZRPhotoGuidInterfaceParams(QObject* parent = nullptr)
        : GWInterfaceParams(parent)
    {
    }

    QString guid;
    QString mobile;
};
