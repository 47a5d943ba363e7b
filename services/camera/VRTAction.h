/*
 * Carries one scenery as a plain value that JSON mapping fills through the declared properties.
 * Most properties take the key of their own name; the key map redirects the renamed ones, and
 * setJSONValue takes over the camera array, which needs typed elements. The common-info overrides
 * then present the filled record by its name and thumbnail.
 */
#pragma once

#include "base/VRTCommonInfoProtocol.h"
#include "services/camera/VRTPanvizor.h"
#include "services/frame/GWBusinessDataBase.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// A scenery (scenic spot or activity) with its cameras. Without "vizos" it has no camera list.
class VRTAction : public GWBusinessDataBase, public VRTCommonInfoProtocol {
    Q_GADGET
    Q_PROPERTY(QString actionId MEMBER actionId)
    Q_PROPERTY(QString actionName MEMBER actionName)
    Q_PROPERTY(QString imgUrl MEMBER imgUrl)
    Q_PROPERTY(QString thumUrl MEMBER thumUrl)
    Q_PROPERTY(QString intro MEMBER intro)
    Q_PROPERTY(QVariant addTime MEMBER addTime)
    Q_PROPERTY(QVariant startTime MEMBER startTime)
    Q_PROPERTY(QVariant endTime MEMBER endTime)
    Q_PROPERTY(QString singleFlag MEMBER singleFlag)
    Q_PROPERTY(QString provinceId MEMBER provinceId)
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString countryCode MEMBER countryCode)
    Q_PROPERTY(QString typeCode MEMBER typeCode)
    Q_PROPERTY(std::optional<QList<VRTPanvizor>> panvizorList MEMBER panvizorList)
    Q_PROPERTY(QVariant content MEMBER content)
    Q_PROPERTY(QVariant hits MEMBER hits)
    Q_PROPERTY(int startRank MEMBER startRank)
public:
    QString actionId;
    QString actionName;
    QString imgUrl;
    QString thumUrl;
    QString intro;
    QVariant addTime;
    QVariant startTime;
    QVariant endTime;
    QString singleFlag;
    QString provinceId;
    // Filled from the JSON key "cityId", as countryCode is from "countryId".
    QString cityCode;
    QString countryCode;
    QString typeCode;
    // Unset and empty differ: no list was given, or the list given had no cameras.
    std::optional<QList<VRTPanvizor>> panvizorList;
    QVariant content;
    QVariant hits;
    // A plain int has no unset state, so a missing rank reads the same as 0.
    int startRank = 0;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    // "vizos" becomes the camera list; elements that are not objects are skipped.
    static bool setJSONValue(VRTAction& action, const QString& key, const QJsonValue& value);
    // Does not fall back to imgUrl, so an unset thumUrl gives a null text.
    QString commonInfoImageURLString() const override { return thumUrl; }
    QString commonInfoTitle() const override { return actionName; }
    bool operator==(const VRTAction&) const = default;
};
