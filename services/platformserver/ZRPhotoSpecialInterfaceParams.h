/*
 * Carries the city code and the page wanted for a list of photo topics, as Qt properties.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>

// A page of the photo topics of a city.
class ZRPhotoSpecialInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString currentPage MEMBER currentPage)
    Q_PROPERTY(QString pageNumber MEMBER pageNumber)
    Q_PROPERTY(QString city_code MEMBER city_code)
public:
    explicit ZRPhotoSpecialInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    // Null until set, like the other fields; there is no default first page.
    QString currentPage;
    QString pageNumber;
    QString city_code;
};
