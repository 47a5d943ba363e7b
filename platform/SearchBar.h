#pragma once

#include "platform/Button.h"
#include "platform/TextField.h"
#include "platform/WeakDelegate.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

namespace platform {

class SearchBarDelegate;

// The phone's search bar, 44 points high: a grey background view, a search field with a
// magnifier at its left and, when shown, a cancel button ("取消") at the right. Focus entering
// the field begins editing, leaving it ends editing. The return key and a click on the
// magnifier are the keyboard's search button (a desktop shows no such key). Its parts are
// reachable (backgroundView(), searchField(), searchAction(), cancelButton()) so an owner may
// restyle or remove them. Focus given to the bar goes to its field.
class SearchBar : public QWidget {
    Q_OBJECT
public:
    explicit SearchBar(QWidget* parent = nullptr);
    ~SearchBar() override;

    QString text() const;
    void setText(const QString& text);
    QString placeholder() const;
    void setPlaceholder(const QString& placeholder);

    bool showsCancelButton() const { return m_showsCancel; }
    void setShowsCancelButton(bool shows, bool animated = false);

    SearchBarDelegate* delegate() const;
    void setDelegate(SearchBarDelegate* delegate);

    QWidget* backgroundView() const { return m_background; }
    TextField* searchField() const { return m_field; }
    QAction* searchAction() const { return m_searchAction; }
    Button* cancelButton() const { return m_cancel; }

    bool isEditing() const;
    // Gives the field the keyboard focus: now when the bar is on screen, else as soon as it
    // first shows (a page may ask while its view is still being made).
    void becomeFirstResponder();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutParts();

    QPointer<QWidget> m_background;
    QPointer<TextField> m_field;
    QPointer<QAction> m_searchAction;
    QPointer<Button> m_cancel;
    bool m_showsCancel = false;
    bool m_focusWhenShown = false;
    WeakDelegate<SearchBarDelegate> m_delegate;
};

} // namespace platform
