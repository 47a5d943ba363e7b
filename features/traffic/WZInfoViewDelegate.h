#pragma once

class ZRCarViewTimeHeadView;

// Told when the toggle button of a violation's section header is tapped.
class WZInfoViewDelegate {
public:
    virtual ~WZInfoViewDelegate() = default;
    virtual void selectedWith(ZRCarViewTimeHeadView* headView) { (void)headView; }
};
