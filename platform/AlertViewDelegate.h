#pragma once

namespace platform {

class AlertView;

// Told which button of an alert the user pressed (the cancel button is index 0 when there is one).
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView* alertView, int buttonIndex)
    {
        (void)alertView;
        (void)buttonIndex;
    }
};

} // namespace platform
