/*
 * Holds one published picture together with an optional camera record nested by value. The key map
 * ties property names to JSON keys, and the two commonInfo accessors give a caption and a picture
 * from the members without looking into the camera.
 */
#pragma once

#include "services/camera/VRTBusinessDataBase.h"
#include "services/camera/VRTPanvizor.h"

#include <QString>
#include <QVariant>
#include <optional>

// A camera picture published as news, with its camera.
class VRTVizoImageURLNews : public VRTBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QVariant vizoImageID MEMBER vizoImageID)
    Q_PROPERTY(QString pushID MEMBER pushID)
    Q_PROPERTY(QString cityID MEMBER cityID)
    Q_PROPERTY(QString countryID MEMBER countryID)
    Q_PROPERTY(QString imageURL MEMBER imageURL)
    Q_PROPERTY(QString thumbnailsURL MEMBER thumbnailsURL)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QVariant clickNumber MEMBER clickNumber)
    Q_PROPERTY(QVariant addTime MEMBER addTime)
    Q_PROPERTY(QString addTimeString MEMBER addTimeString)
    Q_PROPERTY(QVariant updateTime MEMBER updateTime)
    Q_PROPERTY(QString updateTimeString MEMBER updateTimeString)
    Q_PROPERTY(QVariant vizoID MEMBER vizoID)
    Q_PROPERTY(QString pushName MEMBER pushName)
    Q_PROPERTY(std::optional<VRTPanvizor> panvizor MEMBER panvizor)
public:
    QVariant vizoImageID;
    QString pushID;
    QString cityID;
    QString countryID;
    QString imageURL;
    QString thumbnailsURL;
    QString status;
    QVariant clickNumber;
    QVariant addTime;
    QString addTimeString;
    QVariant updateTime;
    QString updateTimeString;
    QVariant vizoID;
    QString pushName;
    // "vizo": a JSON object becomes a camera; a null leaves it absent.
    std::optional<VRTPanvizor> panvizor;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    // The class does not list VRTCommonInfoProtocol as a base, so these accessors are plain
    // methods and not overrides.
    QString commonInfoTitle() const { return pushName; }
    // The optional holds a value even when imageURL is empty, so callers must test the text
    // itself.
    std::optional<QString> commonInfoImageURLString() const { return imageURL; }
    // Two absent cameras count as equal; an absent and a present one differ.
    bool operator==(const VRTVizoImageURLNews&) const = default;
};
