#pragma once

class QNVidelShortTextView;

// Hears the caption strip's praise button. An override answers the call (returns true).
class QNVidelShortTextViewDelegate {
public:
    virtual ~QNVidelShortTextViewDelegate() = default;
    virtual bool videlShortTextViewPraise(QNVidelShortTextView* view)
    {
        (void)view;
        return false;
    }
};
