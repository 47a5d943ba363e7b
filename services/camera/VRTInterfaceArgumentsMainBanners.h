/*
 * Carries a city and two optional values for the base class to validate and list as query fields.
 */
#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>
#include <QVariant>

// Arguments of the main banners.
class VRTInterfaceArgumentsMainBanners : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QVariant sysType MEMBER sysType)
    Q_PROPERTY(QVariant bannerNum MEMBER bannerNum)
    VRT_INTERFACE_ARGUMENTS
public:
    QString cityCode;
    // Validation fills null texts but not variants: left unset, sysType and bannerNum stay invalid
    // and are listed with an empty value.
    QVariant sysType;
    QVariant bannerNum;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    QList<RequiredArgument> requiredArguments() const override;
    bool operator==(const VRTInterfaceArgumentsMainBanners&) const = default;
};
