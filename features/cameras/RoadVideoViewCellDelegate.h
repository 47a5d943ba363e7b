#pragma once

class VRTPanvizor;

// What a road camera row tells its owner when its collect button is tapped.
class RoadVideoViewCellDelegate {
public:
    virtual ~RoadVideoViewCellDelegate() = default;
    // true: collect the camera; false: un-collect it.
    virtual void isCollectRoadVidio(bool isCollect, const VRTPanvizor& panvizor) = 0;
};
