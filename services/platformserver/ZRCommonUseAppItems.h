/*
 * Groups two single items and an item list into one value record that is copied and compared as a
 * whole.
 */
#pragma once

#include "services/platformserver/ZRAppItem.h"

#include <QList>
#include <optional>

// The common-use items of a city's main page.
class ZRCommonUseAppItems : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(std::optional<ZRAppItem> myApp MEMBER myApp)
    Q_PROPERTY(std::optional<ZRAppItem> characteristicChannel MEMBER characteristicChannel)
    Q_PROPERTY(QList<ZRAppItem> commonApp MEMBER commonApp)
public:
    // An empty optional means there is no item, which differs from an item with blank fields.
    std::optional<ZRAppItem> myApp;
    std::optional<ZRAppItem> characteristicChannel;
    QList<ZRAppItem> commonApp;

    bool operator==(const ZRCommonUseAppItems&) const = default;
};
