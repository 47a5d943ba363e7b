#pragma once

#include "features/photos/ZRCommentTextViewAndButtonViewDelegate.h"
#include "platform/TextViewDelegate.h"
#include "platform/WeakDelegate.h"

#include <QWidget>

// The comment input bar at the foot of the photo comment lists: a text view showing the prompt
// until editing begins, and a send button. It accepts any text; the observer decides what to send.
class ZRCommentTextViewAndButtonView : public QWidget, public platform::TextViewDelegate {
    Q_OBJECT
public:
    static inline const QString PromptText = QStringLiteral("发表评论，仅限140字");
    static constexpr int BarHeight = 56;

    explicit ZRCommentTextViewAndButtonView(QWidget* parent = nullptr);

    ZRCommentTextViewAndButtonViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(ZRCommentTextViewAndButtonViewDelegate* delegate) { m_delegate.set(delegate); }
    platform::TextView* commentTextView() const { return m_commentTextView; }
    platform::Button* commitButton() const { return m_commitButton; }

    void commitButtonAction();
    void touchesBeganResignFirstResponder();
    void textViewDidBeginEditing(platform::TextView* textView) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::WeakDelegate<ZRCommentTextViewAndButtonViewDelegate> m_delegate;
    platform::TextView* m_commentTextView = nullptr;
    platform::Button* m_commitButton = nullptr;
};
