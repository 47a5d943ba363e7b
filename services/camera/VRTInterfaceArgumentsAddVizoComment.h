/*
 * Carries the four texts of a new comment; the base class checks them and turns them into query
 * fields.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of a new camera comment.
class VRTInterfaceArgumentsAddVizoComment : public VRTInterfaceArgumentsBase {
    // Q_GADGET declares the staticMetaObject that VRT_INTERFACE_ARGUMENTS returns; without it the
    // name would resolve to the base's and these properties would not be seen.
    Q_GADGET
    Q_PROPERTY(QString vizoId MEMBER vizoId)
    Q_PROPERTY(QString phoneNum MEMBER phoneNum)
    Q_PROPERTY(QString nickName MEMBER nickName)
    Q_PROPERTY(QString commentContent MEMBER commentContent)
    VRT_INTERFACE_ARGUMENTS
public:
    QString vizoId;
    QString phoneNum;
    QString nickName;
    QString commentContent;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsAddVizoComment&) const = default;
};
