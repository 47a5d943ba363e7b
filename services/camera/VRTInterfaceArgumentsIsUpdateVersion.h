/*
 * Carries a version and a system type, both of which the base class checks and lists as query
 * fields.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of the new-version check.
class VRTInterfaceArgumentsIsUpdateVersion : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString nowVersion MEMBER nowVersion)
    Q_PROPERTY(QString osType MEMBER osType)
    VRT_INTERFACE_ARGUMENTS
public:
    // Held as text, so a version such as 1.2.10 keeps its form.
    QString nowVersion;
    QString osType;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsIsUpdateVersion&) const = default;
};
