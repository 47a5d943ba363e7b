#pragma once

class VRTRoadAreaHeadView;

// What an area header tells its owner when it is tapped.
class AreaViewDelegate {
public:
    virtual ~AreaViewDelegate() = default;
    virtual void selectedWith(VRTRoadAreaHeadView* headView) = 0;
};
