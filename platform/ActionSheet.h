#pragma once

#include "platform/ModalOverlay.h"
#include "platform/WeakDelegate.h"

#include <QStringList>
#include <QWidget>

namespace platform {

class ActionSheetDelegate;
class Button;

// The phone's action sheet: an optional title over a column of buttons at the bottom of a view,
// the cancel button apart below them, over the dimmed view. It never blocks: showInView()
// returns at once; a button press (or a tap on the dimmed area, which is the cancel button)
// hides it, tells the delegate and clickedButtonAtIndex() the index, and deletes the sheet.
// The buttons are numbered from 0 in order: the destructive button (red) when there is one, the
// other buttons, then the cancel button.
class ActionSheet : public ModalOverlay {
    Q_OBJECT
public:
    ActionSheet(const QString& title, ActionSheetDelegate* delegate, const QString& cancelButtonTitle,
                const QStringList& otherButtonTitles);
    ActionSheet(const QString& title, ActionSheetDelegate* delegate, const QString& cancelButtonTitle,
                const QString& destructiveButtonTitle, const QStringList& otherButtonTitles);
    ~ActionSheet() override;

    QString title() const { return m_title; }
    ActionSheetDelegate* delegate() const;
    void setDelegate(ActionSheetDelegate* delegate);
    int numberOfButtons() const { return int(m_buttonTitles.size()); }
    QString buttonTitleAtIndex(int index) const { return m_buttonTitles.value(index); }
    // -1 without a cancel button.
    int cancelButtonIndex() const { return m_cancelIndex; }
    // -1 without a destructive button.
    int destructiveButtonIndex() const { return m_destructiveIndex; }
    Button* buttonAtIndex(int index) const { return m_buttons.value(index); }

    // Over the view's window (the view itself when it has none).
    void showInView(QWidget* view);
    bool isShown() const { return m_shown; }
    // As if the user pressed that button; an index out of range only dismisses.
    void dismissWithClickedButtonIndex(int index);

signals:
    void clickedButtonAtIndex(int index);

protected:
    void layoutOverlay() override { placeBox(); }
    void mousePressEvent(QMouseEvent* event) override;

private:
    void placeBox();

    QString m_title;
    WeakDelegate<ActionSheetDelegate> m_delegate;
    QStringList m_buttonTitles;
    int m_cancelIndex = -1;
    int m_destructiveIndex = -1;
    bool m_shown = false;
    bool m_done = false;
    QWidget* m_box = nullptr;
    QList<Button*> m_buttons;
};

} // namespace platform
