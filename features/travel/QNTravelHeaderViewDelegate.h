#pragma once

// Hears the category buttons of the travel home's header.
class QNTravelHeaderViewDelegate {
public:
    virtual ~QNTravelHeaderViewDelegate() = default;
    virtual void clickFunctionBtnWithTravelType(int type) = 0;
};
