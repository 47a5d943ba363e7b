#pragma once

namespace platform {

class PickerView;

// Where a picker's rows come from.
class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfRowsInComponent(PickerView* pickerView, int component) = 0;
};

} // namespace platform
