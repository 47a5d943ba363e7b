/*
 * Carries the search text as its one argument, which the base class checks and lists.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of the scenery search.
class VRTInterfaceArgumentsSearchScenesByKeyword : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString keyword MEMBER keyword)
    VRT_INTERFACE_ARGUMENTS
public:
    // Checked as it stands: a text of blanks is not empty and passes.
    QString keyword;

    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsSearchScenesByKeyword&) const = default;
};
