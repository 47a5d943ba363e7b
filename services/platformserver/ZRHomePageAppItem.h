#pragma once

#include "services/platformserver/ZRAppItem.h"

// An app item of the home page's item answer: the same fields under that answer's keys.
class ZRHomePageAppItem : public ZRAppItem {
    Q_GADGET
public:
    static platform::KeyMap JSONKeyPathsByPropertyKey();

    bool operator==(const ZRHomePageAppItem&) const = default;
};
