/*
 * Holds a province's name, two further name forms and two city lists, filled by property name
 * through the key map.
 */
#pragma once

#include "platform/Record.h"
#include "services/camera/VRTCityInfo.h"

#include <QList>
#include <QString>
#include <QVariantList>

// A province of the camera service with its cities.
class VRTProvince : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString jianPin MEMBER jianPin)
    Q_PROPERTY(QString quanPin MEMBER quanPin)
    Q_PROPERTY(bool isZXS MEMBER isZXS)
    Q_PROPERTY(QList<VRTCityInfo> citiesInfoList MEMBER citiesInfoList)
    Q_PROPERTY(QVariantList buildCitiesInfoList MEMBER buildCitiesInfoList)
public:
    QString name;
    QString jianPin;
    QString quanPin;
    // Starts false, so an answer without the key leaves a defined value.
    bool isZXS = false;
    QList<VRTCityInfo> citiesInfoList;
    // Holds plain variants, whereas citiesInfoList holds typed VRTCityInfo records.
    QVariantList buildCitiesInfoList;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    bool operator==(const VRTProvince&) const = default;
};
