#pragma once

#include <QString>

// An item a banner shows: both the picture's absolute address and the caption are required.
class VRTCommonInfoProtocol {
public:
    virtual ~VRTCommonInfoProtocol() = default;
    virtual QString commonInfoImageURLString() const = 0;
    virtual QString commonInfoTitle() const = 0;
    // The interface holds nothing: records that conform keep their defaulted comparisons.
    bool operator==(const VRTCommonInfoProtocol&) const { return true; }
};
