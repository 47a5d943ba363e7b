#pragma once

#include "base/QNTextView.h"
#include "features/community/QNCommentViewDelegate.h"
#include "platform/Button.h"
#include "platform/WeakDelegate.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

// The comment input panel ("写评论"): cancel and confirm buttons, a title and a text view. The
// confirm button is enabled exactly while the text is not empty. Its height is the bottom of
// the text view + 15 (50 + (W − 14) × 89 / 306 + 15); its sub-views are made once and each
// layout pass only places them. The host raises it above the keyboard and reads its text.
class QNCommentView : public QWidget {
    Q_OBJECT
public:
    explicit QNCommentView(QWidget* parent = nullptr);

    QNCommentViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNCommentViewDelegate* delegate) { m_delegate.set(delegate); }

    QNTextView* textView() const { return m_textView; }
    platform::Button* composeBtn() const { return m_composeBtn; }
    platform::Button* cancelBtn() const { return m_cancelBtn; }
    QLabel* titleLabel() const { return m_titleLabel; }

    // Places the sub-views and sets the panel's height.
    void layoutSubviews();
    // The text view's text changed: the confirm button follows.
    void textViewDidChange();
    // Dragging in the text view ends editing in the panel.
    void scrollViewWillBeginDragging();

private:
    platform::WeakDelegate<QNCommentViewDelegate> m_delegate;
    QPointer<platform::Button> m_cancelBtn;
    QPointer<platform::Button> m_composeBtn;
    QPointer<QLabel> m_titleLabel;
    QPointer<QNTextView> m_textView;
};
