#pragma once

#include "services/platformserver/ZRCityInfo.h"

// Receives the city chosen in the city picker; the receiver closes the picker.
class ZRCitySelectViewDelegate {
public:
    virtual ~ZRCitySelectViewDelegate() = default;
    virtual void selectCity(const ZRCityInfo& city) { Q_UNUSED(city); }
};
