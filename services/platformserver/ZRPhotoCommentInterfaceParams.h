/*
 * Carries a photo's guid, the user's mobile and the page wanted, each exposed as a Qt property.
 */
#pragma once

#include "services/frame/GWInterfaceParams.h"

#include <QString>

// A page of the comments on a photo.
class ZRPhotoCommentInterfaceParams : public GWInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString currentPage MEMBER currentPage)
    Q_PROPERTY(QString pageNumber MEMBER pageNumber)
    Q_PROPERTY(QString guid MEMBER guid)
public:
    explicit ZRPhotoCommentInterfaceParams(QObject* parent = nullptr)
        : GWInterfaceParams(parent)
    {
    }

    QString mobile;
    // Page values are texts, so callers convert their numbers first.
    QString currentPage;
    QString pageNumber;
    QString guid;
};
