/*
 * Carries a name, a password and a city, all required, for the base class to check and list as
 * query fields.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of an authorised camera list.
class VRTInterfaceArgumentsRequeyVizoList : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString password MEMBER password)
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    VRT_INTERFACE_ARGUMENTS
public:
    QString name;
    // Has no key entry, so it is listed under its own name, with the text as it was set.
    QString password;
    QString cityCode;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsRequeyVizoList&) const = default;
};
