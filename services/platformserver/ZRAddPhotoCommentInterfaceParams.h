/*
 * Holds the request's fields as plain texts; the properties read and write the public members
 * directly, so no setter runs and no change signal is sent.
 */
#pragma once

#include "services/frame/GWInterfaceParams.h"

#include <QString>

// A new comment on a photo, or a reply to one.
class ZRAddPhotoCommentInterfaceParams : public GWInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString guid MEMBER guid)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString versType MEMBER versType)
    Q_PROPERTY(QString targetMobile MEMBER targetMobile)
    Q_PROPERTY(QString reply_id MEMBER reply_id)
public:
    explicit ZRAddPhotoCommentInterfaceParams(QObject* parent = nullptr)
        : GWInterfaceParams(parent)
    {
    }

    // The texts start null and nothing here fills or checks them; the caller sets what the request
    // needs.
    QString guid;
    QString mobile;
    QString content;
    QString cityCode;
    QString versType;
    QString targetMobile;
    QString reply_id;
};
