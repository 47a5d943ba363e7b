/*
 * Holds one comment as a plain value whose key map lets two members differ in name from their JSON
 * keys.
 */
#pragma once

#include "services/camera/VRTBusinessDataBase.h"

#include <QString>
#include <QVariant>

// One viewer's comment on a camera.
class VRTVizoComment : public VRTBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QVariant vizoCommentId MEMBER vizoCommentId)
    Q_PROPERTY(QVariant vizoId MEMBER vizoId)
    Q_PROPERTY(QString phoneNum MEMBER phoneNum)
    Q_PROPERTY(QString nickName MEMBER nickName)
    Q_PROPERTY(QString commentContent MEMBER commentContent)
    Q_PROPERTY(QString addTimeString MEMBER addTimeString)
public:
    // The ids are QVariant, so an id that was not set stays invalid and differs from an id of 0.
    QVariant vizoCommentId;
    QVariant vizoId;
    QString phoneNum;
    QString nickName;
    QString commentContent;
    QString addTimeString;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    bool operator==(const VRTVizoComment&) const = default;
};
