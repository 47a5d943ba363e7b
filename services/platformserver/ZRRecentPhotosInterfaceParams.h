/*
 * Adds the phototype field to the photo page parameters and serves as the base for photo lists
 * that need further fields.
 */
#pragma once

#include "services/platformserver/ZRPhotoPageInterfaceParams.h"

// A page of the recent photos.
class ZRRecentPhotosInterfaceParams : public ZRPhotoPageInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString phototype MEMBER phototype)
public:
    explicit ZRRecentPhotosInterfaceParams(QObject* parent = nullptr)
        : ZRPhotoPageInterfaceParams(parent)
    {
    }

    QString phototype;
};
