/*
 * Carries a dictionary type code as its one argument, for the base class to check and to list as a
 * query field.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of the comment-type dictionary.
class VRTInterfaceArgumentsCommentSysDictionary : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString commentTypeCode MEMBER commentTypeCode)
    VRT_INTERFACE_ARGUMENTS
public:
    // Starts null, which counts as missing.
    QString commentTypeCode;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsCommentSysDictionary&) const = default;
};
