/*
 * Holds one snapshot as a value and shows it through the common protocol, with a caption taken
 * from its time text.
 */
#pragma once

#include "base/VRTCommonInfoProtocol.h"
#include "services/camera/VRTBusinessDataBase.h"

#include <QString>
#include <QVariant>

// One timed snapshot of a camera.
class VRTZvpstacticsVizoImage : public VRTBusinessDataBase, public VRTCommonInfoProtocol {
    Q_GADGET
    Q_PROPERTY(QVariant tacticsVizoImageId MEMBER tacticsVizoImageId)
    Q_PROPERTY(QVariant vizoId MEMBER vizoId)
    Q_PROPERTY(QString imageUrl MEMBER imageUrl)
    Q_PROPERTY(QString thumUrl MEMBER thumUrl)
    Q_PROPERTY(QString addTimeString MEMBER addTimeString)
public:
    QVariant tacticsVizoImageId;
    QVariant vizoId;
    QString imageUrl;
    QString thumUrl;
    QString addTimeString;

    // Uses imageUrl even when only thumUrl is set, in which case the result is empty.
    QString commonInfoImageURLString() const override { return imageUrl; }
    QString commonInfoTitle() const override { return addTimeString; }

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    bool operator==(const VRTZvpstacticsVizoImage&) const = default;
};
