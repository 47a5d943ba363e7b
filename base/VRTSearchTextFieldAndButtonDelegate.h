#pragma once

#include <QString>

class QWidget;
class VRTSearchTextFieldAndButtonView;

namespace platform {
class TextField;
}

// What a search field widget reports; every call is optional (the defaults do nothing).
class VRTSearchTextFieldAndButtonDelegate {
public:
    virtual ~VRTSearchTextFieldAndButtonDelegate() = default;
    // The search button was tapped, with the field's text (possibly empty).
    virtual void searchButtonTouched(QWidget* sender, const QString& searchContent)
    {
        (void)sender;
        (void)searchContent;
    }
    virtual void searchButtonTouched() {}
    // The text was edited, the return key pressed or the clear button tapped.
    virtual void searchTextFieldEditingChanged(platform::TextField* textField) { (void)textField; }
};
