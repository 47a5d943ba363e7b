/*
 * Adds two text fields, city_code and order, to those of a photo-page request; both are empty
 * until the caller sets them.
 */
#pragma once

#include "services/platformserver/ZRPhotoPageInterfaceParams.h"

// A page of the user's own photos.
class ZRMinePhotoInterfaceParams : public ZRPhotoPageInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString city_code MEMBER city_code)
    Q_PROPERTY(QString order MEMBER order)
public:
    explicit ZRMinePhotoInterfaceParams(QObject* parent = nullptr)
        : ZRPhotoPageInterfaceParams(parent)
    {
    }

    QString city_code;
    QString order;
};
