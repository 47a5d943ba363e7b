/*
 * Holds one dictionary entry as plain values that Qt's property system can reach by name.
 */
#pragma once

#include "services/camera/VRTBusinessDataBase.h"

#include <QString>
#include <QVariant>

// One entry of the camera service's system dictionary.
class VRTCommentSysDictionary : public VRTBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QVariant commentId MEMBER commentId)
    Q_PROPERTY(QString commentName MEMBER commentName)
    Q_PROPERTY(QString commentCode MEMBER commentCode)
    Q_PROPERTY(QVariant commentTypeId MEMBER commentTypeId)
public:
    // A QVariant can hold a number or a text and can also be unset, which a plain int could not
    // show.
    QVariant commentId;
    QString commentName;
    QString commentCode;
    QVariant commentTypeId;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    bool operator==(const VRTCommentSysDictionary&) const = default;
};
