#pragma once

#include "services/frame/GWBusinessDataBase.h"

// Base of the answer envelopes; each concrete envelope declares its own keys.
class GWInterfaceResponseData : public GWBusinessDataBase {
    Q_GADGET
public:
    bool operator==(const GWInterfaceResponseData&) const = default;
};
