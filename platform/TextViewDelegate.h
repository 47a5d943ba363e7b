#pragma once

#include <QString>

namespace platform {

class TextView;

// What a text view asks and tells its delegate; every call is optional.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    // Before the user's edit replaces the characters from location (length of them, in UTF-16
    // code units) with text: a typed character, a paste, a line break ("\n") or a deletion
    // (empty text). False refuses the edit.
    virtual bool textViewShouldChangeTextInRange(TextView* textView, int location, int length, const QString& text)
    {
        (void)textView;
        (void)location;
        (void)length;
        (void)text;
        return true;
    }
    virtual void textViewDidBeginEditing(TextView* textView) { (void)textView; }
    virtual void textViewDidEndEditing(TextView* textView) { (void)textView; }
};

} // namespace platform
