#pragma once

namespace platform {
class Button;
class TextView;
} // namespace platform

// What the comment input bar tells its observer; every call is optional.
class ZRCommentTextViewAndButtonViewDelegate {
public:
    virtual ~ZRCommentTextViewAndButtonViewDelegate() = default;
    // The send button was tapped; the keyboard has gone.
    virtual void commitButtonTouched(platform::Button* button, platform::TextView* textView)
    {
        (void)button;
        (void)textView;
    }
    virtual void textViewEditingChanged(platform::TextView* textView) { (void)textView; }
};
