#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>

// The fields that every paged photo list sends: the page, its size, the topic, the photo
// section's category and activity, and the user's mobile.
class ZRPhotoPageInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString currentPage MEMBER currentPage)
    Q_PROPERTY(QString pageNumber MEMBER pageNumber)
    Q_PROPERTY(QString subjectId MEMBER subjectId)
    Q_PROPERTY(QString action_category MEMBER action_category)
    Q_PROPERTY(QString activityId MEMBER activityId)
    Q_PROPERTY(QString mobile MEMBER mobile)
public:
    explicit ZRPhotoPageInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString currentPage;
    QString pageNumber;
    QString subjectId;
    QString action_category;
    QString activityId;
    QString mobile;
};
