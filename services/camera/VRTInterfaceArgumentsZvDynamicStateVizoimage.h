#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>
#include <QVariant>

// Arguments of the snapshots of a camera on one day ("yyyy-MM-dd").
class VRTInterfaceArgumentsZvDynamicStateVizoimage : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString imgDate MEMBER imgDate)
    Q_PROPERTY(QVariant vizoId MEMBER vizoId)
    VRT_INTERFACE_ARGUMENTS
public:
    QString imgDate;
    QVariant vizoId;

    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsZvDynamicStateVizoimage&) const = default;
};
