#pragma once

class QWidget;

namespace platform {

// Gives a text input the focus the way a tap on it does: its window is activated first.
class TextInputFocus {
public:
    // True when the input has the focus afterwards.
    static bool take(QWidget* input);
};

} // namespace platform
