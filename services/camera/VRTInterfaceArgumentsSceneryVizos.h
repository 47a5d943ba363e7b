/*
 * Carries actionId and cityCode with no required list, so the base's validate passes either way
 * and turns null texts into empty ones.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of the cameras of one scenery.
class VRTInterfaceArgumentsSceneryVizos : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString actionId MEMBER actionId)
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    VRT_INTERFACE_ARGUMENTS
public:
    QString actionId;
    QString cityCode;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    bool operator==(const VRTInterfaceArgumentsSceneryVizos&) const = default;
};
