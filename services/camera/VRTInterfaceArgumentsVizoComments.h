#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of a page of camera comments: the comments after vizoCommentId (empty for the first page), pageNum of them.
class VRTInterfaceArgumentsVizoComments : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString vizoId MEMBER vizoId)
    Q_PROPERTY(QString vizoCommentId MEMBER vizoCommentId)
    Q_PROPERTY(QString pageNum MEMBER pageNum)
    VRT_INTERFACE_ARGUMENTS
public:
    QString vizoId;
    QString vizoCommentId;
    QString pageNum;

    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsVizoComments&) const = default;
};
