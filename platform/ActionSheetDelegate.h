#pragma once

namespace platform {

class ActionSheet;

// Told which button of an action sheet the user pressed.
class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet* actionSheet, int buttonIndex)
    {
        (void)actionSheet;
        (void)buttonIndex;
    }
};

} // namespace platform
