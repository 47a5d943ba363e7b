/*
 * Holds one city's main page as a plain value: place names and codes, the menu version, the vash
 * fields and three groups of items. The Q_PROPERTY list makes the members reachable by name, and
 * the key table gives the server's name for each.
 */
#pragma once

#include "services/platformserver/ZRAppItem.h"
#include "services/platformserver/ZRCommonUseAppItems.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The items of one city's main page: level-one, common-use and recommended items.
class ZRMainPageAppItems : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString cityName MEMBER cityName)
    Q_PROPERTY(QString provinceCode MEMBER provinceCode)
    Q_PROPERTY(QString provinceName MEMBER provinceName)
    Q_PROPERTY(QVariant menuVersion MEMBER menuVersion)
    Q_PROPERTY(QString vashCityCode MEMBER vashCityCode)
    Q_PROPERTY(QString vashAdvertisementDuration MEMBER vashAdvertisementDuration)
    Q_PROPERTY(QString vashAdvertisementImageURLString MEMBER vashAdvertisementImageURLString)
    Q_PROPERTY(QList<ZRAppItem> firstLevelAppItems MEMBER firstLevelAppItems)
    Q_PROPERTY(std::optional<ZRCommonUseAppItems> commonUseAppItems MEMBER commonUseAppItems)
    Q_PROPERTY(QList<ZRAppItem> recommendAppItems MEMBER recommendAppItems)
public:
    QString cityCode;
    QString cityName;
    QString provinceCode;
    QString provinceName;
    // A QVariant can hold a number or a text, and an invalid one can stand for no version at all.
    QVariant menuVersion;
    QString vashCityCode;
    QString vashAdvertisementDuration;
    QString vashAdvertisementImageURLString;
    QList<ZRAppItem> firstLevelAppItems;
    // May be empty, so test it before use; the two list groups show a missing group only as an
    // empty list.
    std::optional<ZRCommonUseAppItems> commonUseAppItems;
    QList<ZRAppItem> recommendAppItems;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    // A member added later joins the comparison by itself, but its type must have an operator==
    // too.
    bool operator==(const ZRMainPageAppItems&) const = default;
};
