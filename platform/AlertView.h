#pragma once

#include "platform/ModalOverlay.h"
#include "platform/WeakDelegate.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QVBoxLayout;
class QHBoxLayout;

namespace platform {

class AlertViewDelegate;
class Button;

// The phone's alert: a title, a message and buttons in a box over a dimmed window. It never
// blocks: show() puts it over the key window (or opens it as its own window when there is
// none) and returns; a button press (or dismissWithClickedButtonIndex) hides it, tells the
// delegate and clickedButtonAtIndex() the button's index, and deletes the alert afterwards.
// Buttons are numbered in the order they were added, the cancel button first. A button may
// carry its own action, run after the delegate when that button is pressed; the alert holds
// the actions (and what they capture) until it goes.
class AlertView : public ModalOverlay {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
              const QString& cancelButtonTitle, const QStringList& otherButtonTitles = {});
    ~AlertView() override;

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    AlertViewDelegate* delegate() const;
    void setDelegate(AlertViewDelegate* delegate);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    int addButtonWithTitle(const QString& title);
    int addButtonWithTitle(const QString& title, Action action);
    // The action of the button at index (the cancel button is 0 when there is one).
    void setActionForButtonAtIndex(int index, Action action);
    int numberOfButtons() const { return int(m_buttonTitles.size()); }
    QString buttonTitleAtIndex(int index) const { return m_buttonTitles.value(index); }
    // -1 when the alert has no cancel button.
    int cancelButtonIndex() const { return m_cancelIndex; }
    Button* buttonAtIndex(int index) const;

    void show();
    bool isShown() const { return m_shown; }
    // As if the user pressed that button; an index out of range only dismisses.
    void dismissWithClickedButtonIndex(int index, bool animated = false);

signals:
    void clickedButtonAtIndex(int index);

protected:
    void layoutOverlay() override { placeBox(); }

private:
    void rebuildButtons();
    void placeBox();

    QString m_title;
    QString m_message;
    WeakDelegate<AlertViewDelegate> m_delegate;
    QStringList m_buttonTitles;
    int m_cancelIndex = -1;
    int m_tag = 0;
    bool m_shown = false;
    bool m_done = false;
    QWidget* m_box = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_messageLabel = nullptr;
    QWidget* m_buttonRow = nullptr;
    QList<Button*> m_buttons;
    QHash<int, Action> m_actions;
};

} // namespace platform
