#pragma once

#include "platform/ActionSheetDelegate.h"
#include "platform/ModalOverlay.h"
#include "platform/WeakDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;

namespace platform {

class Button;

// The phone's action sheet: an optional title over a column of buttons rising from the bottom of
// a dimmed window, the cancel button apart below them. Buttons are numbered as the phone numbers
// them: the destructive button first (when there is one), then the other buttons in the order
// given or added, the cancel button last. It never blocks: showInView() puts it over the view's
// window (the key window when the view has none) and returns; a button, or a tap beside the
// buttons (which counts as the cancel button, when there is one), hides it, tells the delegate and
// clickedButtonAtIndex() the index, and deletes the sheet afterwards.
class ActionSheet : public ModalOverlay {
    Q_OBJECT
public:
    ActionSheet(const QString& title, ActionSheetDelegate* delegate, const QString& cancelButtonTitle,
                const QString& destructiveButtonTitle = {}, const QStringList& otherButtonTitles = {});
    ~ActionSheet() override;

    QString title() const { return m_title; }
    ActionSheetDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(ActionSheetDelegate* delegate) { m_delegate.set(delegate); }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Adds a button before the cancel button; returns its index.
    int addButtonWithTitle(const QString& title);
    int numberOfButtons() const;
    QString buttonTitleAtIndex(int index) const;
    // -1 when there is none.
    int cancelButtonIndex() const;
    int destructiveButtonIndex() const { return m_destructive.isEmpty() ? -1 : 0; }
    int firstOtherButtonIndex() const;
    Button* buttonAtIndex(int index) const;

    void showInView(QWidget* view);
    bool isVisible() const { return m_shown; }
    // As if the user chose that button; an index out of range only dismisses.
    void dismissWithClickedButtonIndex(int index, bool animated = false);

signals:
    void clickedButtonAtIndex(int index);

protected:
    void layoutOverlay() override { placeBoxes(); }
    void mousePressEvent(QMouseEvent* event) override;

private:
    QStringList titles() const;
    void rebuild();
    void placeBoxes();

    QString m_title;
    QString m_cancel;
    QString m_destructive;
    QStringList m_others;
    WeakDelegate<ActionSheetDelegate> m_delegate;
    int m_tag = 0;
    bool m_shown = false;
    bool m_done = false;
    QWidget* m_box = nullptr;
    QWidget* m_cancelBox = nullptr;
    QList<Button*> m_buttons;
};

} // namespace platform
