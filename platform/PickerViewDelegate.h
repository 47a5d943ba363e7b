/*
 * Lets a picker ask for row texts and report a tap, with defaults of an empty title and no
 * reaction, so implementers override only what they need.
 */
#pragma once

#include <QString>

namespace platform {

class PickerView;

// A picker's row titles and the user's choice.
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual QString titleForRow(PickerView* pickerView, int row, int component)
    {
        (void)pickerView;
        (void)row;
        (void)component;
        return {};
    }
    virtual void didSelectRow(PickerView* pickerView, int row, int component)
    {
        (void)pickerView;
        (void)row;
        (void)component;
    }
};

} // namespace platform
