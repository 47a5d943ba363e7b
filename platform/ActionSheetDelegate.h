#pragma once

namespace platform {

class ActionSheet;

// Told which button of an action sheet was chosen (the cancel button's index when the user
// dismissed the sheet by tapping beside it).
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
