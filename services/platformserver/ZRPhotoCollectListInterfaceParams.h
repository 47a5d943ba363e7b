/*
 * Carries the filter and user fields of a request for collected photos; unlike
 * ZRPhotoPageInterfaceParams it has no page fields.
 */
#pragma once

#include "services/frame/GWInterfaceParams.h"

#include <QString>

// The photos the user has collected.
class ZRPhotoCollectListInterfaceParams : public GWInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString order MEMBER order)
    Q_PROPERTY(QString subjectId MEMBER subjectId)
    Q_PROPERTY(QString action_category MEMBER action_category)
    Q_PROPERTY(QString activityId MEMBER activityId)
public:
    // A QObject parent deletes its children, so a record owned by a shared pointer must have none.
    explicit ZRPhotoCollectListInterfaceParams(QObject* parent = nullptr)
        : GWInterfaceParams(parent)
    {
    }

    QString mobile;
    QString order;
    QString subjectId;
    QString action_category;
    QString activityId;
};
