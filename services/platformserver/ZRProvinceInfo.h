/*
 * A plain value holding a province's names, its flag and its cities, readable by property name
 * without being a QObject, so it can be copied and kept in lists.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"
#include "services/platformserver/ZRCityInfo.h"

#include <QList>

// One province of the city list with its cities.
class ZRProvinceInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(bool isZXS MEMBER isZXS)
    Q_PROPERTY(QString provinceName MEMBER provinceName)
    Q_PROPERTY(QList<ZRCityInfo> cityList MEMBER cityList)
    Q_PROPERTY(QString provinceQuanPin MEMBER provinceQuanPin)
    Q_PROPERTY(QString provinceJianPin MEMBER provinceJianPin)
public:
    bool isZXS = false;
    QString provinceName;
    // Equality compares this list in order, so the same cities arranged differently make unequal
    // provinces.
    QList<ZRCityInfo> cityList;
    QString provinceQuanPin;
    QString provinceJianPin;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    bool operator==(const ZRProvinceInfo&) const = default;
};
