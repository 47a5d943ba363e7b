/*
 * Describes a camera's type by code, name, parent code and icon. VRTPanvizor keeps it as an
 * optional, so a camera without a type differs from one whose type is blank.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>
#include <QVariant>

// The type of a camera, archived generically inside its camera.
class VRTPanvizorType : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QVariant typeCode MEMBER typeCode)
    Q_PROPERTY(QString typeName MEMBER typeName)
    Q_PROPERTY(QVariant parentTypeCode MEMBER parentTypeCode)
    Q_PROPERTY(QString iconUrl MEMBER iconUrl)
public:
    QVariant typeCode;
    QString typeName;
    QVariant parentTypeCode;
    QString iconUrl;

    static constexpr int modelVersion = 0;
    bool operator==(const VRTPanvizorType&) const = default;
};
