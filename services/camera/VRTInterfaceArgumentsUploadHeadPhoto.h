/*
 * Holds a phone number and the bytes of a picture, both required.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QByteArray>
#include <QString>

// Arguments of a head photo upload.
class VRTInterfaceArgumentsUploadHeadPhoto : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString telephoneNum MEMBER telephoneNum)
    Q_PROPERTY(QByteArray avatarImageData MEMBER avatarImageData)
    VRT_INTERFACE_ARGUMENTS
public:
    QString telephoneNum;
    // Raw bytes, not a path or a URL; the message for a missing value asks for the picture's
    // content.
    QByteArray avatarImageData;

    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsUploadHeadPhoto&) const = default;
};
