#pragma once

#include "platform/Record.h"

// Base of the platform side's JSON-mapped and archived records. Its key map is empty, so each
// property maps to the JSON key of its own name; undeclared keys are reported and ignored.
class GWBusinessDataBase : public platform::Record {
    Q_GADGET
public:
    bool operator==(const GWBusinessDataBase&) const = default;
};
