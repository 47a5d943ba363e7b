/*
 * Holds the filter values for a picture request as text, the two counts included, and renames only
 * the city.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>

// Arguments of the newest camera pictures.
class VRTInterfaceArgumentsVizoNewImage : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString imgNum MEMBER imgNum)
    Q_PROPERTY(QString refreshNum MEMBER refreshNum)
    VRT_INTERFACE_ARGUMENTS
public:
    QString cityCode;
    QString name;
    QString imgNum;
    QString refreshNum;

    // No requiredArguments override follows, so the base class's list applies to this request.
    static platform::KeyMap JSONKeyPathsByPropertyKey();
    bool operator==(const VRTInterfaceArgumentsVizoNewImage&) const = default;
};
