#pragma once

#include "base/VRTSearchTextFieldAndButtonDelegate.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "platform/WeakDelegate.h"

#include <QPointer>
#include <QWidget>

class QAction;

namespace platform {
class Button;
class ImageView;
class TextField;
} // namespace platform

// A search bar of a text field and a search button, 56 points high and as wide as it is made.
// Only the button searches; an edit, the return key and the clear button report an edit.
class VRTSearchTextFieldAndButtonView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 56;

    explicit VRTSearchTextFieldAndButtonView(QWidget* parent = nullptr);

    platform::TextField* searchField() const { return m_searchField; }
    platform::Button* searchButton() const { return m_searchButton; }

    VRTSearchTextFieldAndButtonDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(VRTSearchTextFieldAndButtonDelegate* delegate) { m_delegate.set(delegate); }

    // The search button's touch: closes the keyboard and reports the search with the text.
    void buttonTouched(QWidget* sender);
    void textFieldEditingChanged(platform::TextField* textField);
    // The return key: closes the keyboard and reports an edit; it does not search.
    bool textFieldShouldReturn(platform::TextField* textField);
    // The clear button: reports an edit before the text goes.
    bool textFieldShouldClear(platform::TextField* textField);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // The look: Done return key, the search logo at the field's left, the field's background
    // picture, the button's and the widget's colours.
    void awakeFromNib();
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();
    void clearTapped();

    QPointer<platform::TextField> m_searchField;
    QPointer<platform::Button> m_searchButton;
    platform::ImageView* m_fieldBackground = nullptr;
    QAction* m_clearAction = nullptr;
    platform::WeakDelegate<VRTSearchTextFieldAndButtonDelegate> m_delegate;
};
