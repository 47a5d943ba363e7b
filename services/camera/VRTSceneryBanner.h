/*
 * Carries one banner record as a copyable value, reachable by property name through its
 * meta-object and through the two protocol accessors. The accessors read the members directly, so
 * they reflect whatever was last assigned.
 */
#pragma once

#include "base/VRTCommonInfoProtocol.h"
#include "services/camera/VRTBusinessDataBase.h"

#include <QString>
#include <QVariant>

// One banner of the scenery home: its picture is thumUrl, its caption bannerName.
class VRTSceneryBanner : public VRTBusinessDataBase, public VRTCommonInfoProtocol {
    Q_GADGET
    Q_PROPERTY(QVariant bannerId MEMBER bannerId)
    Q_PROPERTY(QString bannerName MEMBER bannerName)
    Q_PROPERTY(int bannerType MEMBER bannerType)
    Q_PROPERTY(QVariant vizoId MEMBER vizoId)
    Q_PROPERTY(QString puName MEMBER puName)
    Q_PROPERTY(QVariant actionId MEMBER actionId)
    Q_PROPERTY(QString actionName MEMBER actionName)
    Q_PROPERTY(QString bannerCityId MEMBER bannerCityId)
    Q_PROPERTY(QString bannerCityName MEMBER bannerCityName)
    Q_PROPERTY(QString wapLink MEMBER wapLink)
    Q_PROPERTY(QString imgUrl MEMBER imgUrl)
    Q_PROPERTY(QString thumUrl MEMBER thumUrl)
public:
    QVariant bannerId;
    QString bannerName;
    // Needs its initializer: a plain int could hold an indeterminate value in a default-made
    // banner, and the comparison below would read it.
    int bannerType = 0;
    QVariant vizoId;
    QString puName;
    QVariant actionId;
    QString actionName;
    QString bannerCityId;
    QString bannerCityName;
    QString wapLink;
    QString imgUrl;
    QString thumUrl;
    // Has no fallback to imgUrl: a banner with only imgUrl set gives an empty text here.
    QString commonInfoImageURLString() const override { return thumUrl; }
    QString commonInfoTitle() const override { return bannerName; }
    bool operator==(const VRTSceneryBanner&) const = default;
};
