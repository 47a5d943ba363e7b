/*
 * Carries the search text, the city and the paging values of a topic search as reflected
 * properties. The paging values are texts too, so a caller that counts pages as numbers has to
 * convert them before filling the request.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>

// A page of the photo topics found by a search text.
class ZRkeyWordSearchPhotoSpecialInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString currentPage MEMBER currentPage)
    Q_PROPERTY(QString pageNumber MEMBER pageNumber)
    Q_PROPERTY(QString city_code MEMBER city_code)
    Q_PROPERTY(QString activityId MEMBER activityId)
    Q_PROPERTY(QString key_word MEMBER key_word)
public:
    explicit ZRkeyWordSearchPhotoSpecialInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString currentPage;
    QString pageNumber;
    QString city_code;
    QString activityId;
    QString key_word;
};
