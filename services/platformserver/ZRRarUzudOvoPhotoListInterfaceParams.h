#pragma once

#include "services/platformserver/ZRRecentPhotosInterfaceParams.h"

// A page of a photo list whose path the caller chooses (the hot list among them): the recent
// list's fields with a sort order and a city.
class ZRRarUzudOvoPhotoListInterfaceParams : public ZRRecentPhotosInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString order MEMBER order)
    Q_PROPERTY(QString city_code MEMBER city_code)
public:
    explicit ZRRarUzudOvoPhotoListInterfaceParams(QObject* parent = nullptr)
        : ZRRecentPhotosInterfaceParams(parent)
    {
    }

    QString order;
    QString city_code;
};
