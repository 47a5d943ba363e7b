#pragma once

#include "platform/MapAnnotation.h"

// The road map's record of the user's position and its street address (never put on the map).
class ZRMyAnnotation : public platform::MapAnnotation {
    Q_OBJECT
public:
    QString title() const override { return streetAddress; }

    QString streetAddress;
    QString name;
};
