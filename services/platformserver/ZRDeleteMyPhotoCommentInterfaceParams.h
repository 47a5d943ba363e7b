/*
 * Carries one comment id as request parameters, deriving directly from GWInterfaceParams rather
 * than from ZRAppInterfaceParams as the other parameter classes do.
 */
#pragma once

#include "services/frame/GWInterfaceParams.h"

#include <QString>

// The deletion of the user's own comment.
class ZRDeleteMyPhotoCommentInterfaceParams : public GWInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString commentId MEMBER commentId)
public:
    explicit ZRDeleteMyPhotoCommentInterfaceParams(QObject* parent = nullptr)
        : GWInterfaceParams(parent)
    {
    }

    QString commentId;
};
