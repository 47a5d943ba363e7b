/*
 * Collects the outcome of a playback as named properties: which camera, how it went, how long it
 * played and further details. Three texts are required, the rest may stay at their defaults.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of the play report of a camera.
class VRTInterfaceArgumentsVizoPlayCallBack : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString vizoId MEMBER vizoId)
    Q_PROPERTY(QString timestampId MEMBER timestampId)
    Q_PROPERTY(bool playStatus MEMBER playStatus)
    Q_PROPERTY(int playSubStatus MEMBER playSubStatus)
    Q_PROPERTY(QString playLongTime MEMBER playLongTime)
    Q_PROPERTY(QString qosRequestId MEMBER qosRequestId)
    Q_PROPERTY(QString callBackError MEMBER callBackError)
    Q_PROPERTY(QString cityId MEMBER cityId)
    Q_PROPERTY(QString midImgUrl MEMBER midImgUrl)
    Q_PROPERTY(QString midShowTime MEMBER midShowTime)
    VRT_INTERFACE_ARGUMENTS
public:
    QString vizoId;
    QString timestampId;
    // The initial values here and below matter, since a plain bool or int would otherwise start
    // undefined; a report nobody fills in reads as false and 0.
    bool playStatus = false;
    int playSubStatus = 0;
    QString playLongTime;
    QString qosRequestId;
    QString callBackError;
    QString cityId;
    QString midImgUrl;
    QString midShowTime;

    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsVizoPlayCallBack&) const = default;
};
