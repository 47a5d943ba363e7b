#pragma once

#include "platform/MapAnnotation.h"

#include <QString>

// The user's own pin on the road cameras' map, from a reverse-geocoded place. Its title joins
// the state, city, street address and name that are present, without separators.
class VRTMapLocation : public platform::MapAnnotation {
    Q_OBJECT
public:
    VRTMapLocation() = default;

    QString streetAddress;
    QString city;
    QString state;
    QString zip;
    QString name;

    QString title() const override;
};
