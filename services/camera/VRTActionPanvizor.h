/*
 * Ties a camera to a scenery by their two ids and carries the pictures, place codes and advert
 * shown with it. The record is a plain value filled through its declared properties, with no key
 * map or value hook of its own, so the nested camera stays untyped.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>
#include <QVariant>

// A camera's place in a scenery's line-up, with its advert.
class VRTActionPanvizor : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString acitonId MEMBER acitonId)
    Q_PROPERTY(QString vizoId MEMBER vizoId)
    Q_PROPERTY(QString imgUrl MEMBER imgUrl)
    Q_PROPERTY(QString thumUrl MEMBER thumUrl)
    Q_PROPERTY(QVariant addTime MEMBER addTime)
    Q_PROPERTY(QString addTimeString MEMBER addTimeString)
    Q_PROPERTY(QVariant updateTime MEMBER updateTime)
    Q_PROPERTY(QString updateTimgString MEMBER updateTimgString)
    Q_PROPERTY(QString orderNum MEMBER orderNum)
    Q_PROPERTY(QString provinceId MEMBER provinceId)
    Q_PROPERTY(QString cityId MEMBER cityId)
    Q_PROPERTY(QString countryId MEMBER countryId)
    Q_PROPERTY(QVariant typeCode MEMBER typeCode)
    Q_PROPERTY(QString puName MEMBER puName)
    Q_PROPERTY(QString replayFlag MEMBER replayFlag)
    Q_PROPERTY(QVariant vizo MEMBER vizo)
    Q_PROPERTY(QString advertimgUrl MEMBER advertimgUrl)
    Q_PROPERTY(QString advertthumUrl MEMBER advertthumUrl)
    Q_PROPERTY(QString adverlink MEMBER adverlink)
    Q_PROPERTY(QVariant recommendFlag MEMBER recommendFlag)
public:
    // The property carries this same spelling; member and Q_PROPERTY must change together.
    QString acitonId;
    QString vizoId;
    QString imgUrl;
    QString thumUrl;
    QVariant addTime;
    QString addTimeString;
    QVariant updateTime;
    QString updateTimgString;
    QString orderNum;
    QString provinceId;
    // Keeps the name "cityId" here, while VRTAction exposes that key as cityCode.
    QString cityId;
    QString countryId;
    QVariant typeCode;
    QString puName;
    QString replayFlag;
    // Held as a generic value, not as a VRTPanvizor, so readers must check what it contains.
    QVariant vizo;
    QString advertimgUrl;
    QString advertthumUrl;
    QString adverlink;
    QVariant recommendFlag;
    bool operator==(const VRTActionPanvizor&) const = default;
};
