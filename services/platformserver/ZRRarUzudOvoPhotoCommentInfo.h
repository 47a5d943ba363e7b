/*
 * Holds one photo comment as plain text fields, each also declared as a Qt property so that it can
 * be reached by name.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>

// One comment on a shared photo.
class ZRRarUzudOvoPhotoCommentInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString guid MEMBER guid)
    Q_PROPERTY(QString commentId MEMBER commentId)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString trueMobile MEMBER trueMobile)
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString createTime MEMBER createTime)
public:
    QString content;
    QString guid;
    QString commentId;
    QString mobile;
    QString trueMobile;
    QString cityCode;
    QString createTime;

    // Compares the fields by value, not by commentId alone: two copies of one comment with
    // different content are unequal.
    bool operator==(const ZRRarUzudOvoPhotoCommentInfo&) const = default;
};
