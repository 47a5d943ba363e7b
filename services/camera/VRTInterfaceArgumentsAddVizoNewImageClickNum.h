/*
 * Carries vizoImgId as its one argument; no key map is declared here, so the macro picks up the
 * inherited JSONKeyPathsByPropertyKey.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of a click on a camera picture.
class VRTInterfaceArgumentsAddVizoNewImageClickNum : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString vizoImgId MEMBER vizoImgId)
    VRT_INTERFACE_ARGUMENTS
public:
    QString vizoImgId;

    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsAddVizoNewImageClickNum&) const = default;
};
