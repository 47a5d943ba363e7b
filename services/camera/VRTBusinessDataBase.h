#pragma once

#include "platform/Record.h"

// Base of the camera side's JSON-mapped records. Its key map is empty, so each property maps
// to the JSON key of its own name; undeclared keys are reported and ignored.
class VRTBusinessDataBase : public platform::Record {
    Q_GADGET
public:
    bool operator==(const VRTBusinessDataBase&) const = default;
};
