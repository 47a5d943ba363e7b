#pragma once

#include "base/QNNoHighlightButton.h"
#include "features/community/QNCommentBarViewDelegate.h"
#include "platform/TextField.h"
#include "platform/WeakDelegate.h"

#include <QPointer>
#include <QWidget>

// The 45-point comment bar at the bottom of a commented item's page: the "评论" field on the
// left, whose focus brings up the keyboard (the host then raises its input panel), and the
// comment-count button on the right, whose tap the bar reports to its host.
class QNCommentBarView : public QWidget {
    Q_OBJECT
public:
    static constexpr int BarHeight = 45;

    explicit QNCommentBarView(const QRect& frame, QWidget* parent = nullptr);

    QNCommentBarViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNCommentBarViewDelegate* delegate) { m_delegate.set(delegate); }

    platform::TextField* inputTextField();
    QNNoHighlightButton* commBtn();

    // The count button's title ("%d" of the count).
    void setCommentBtnTitle(const QString& title);
    // The count button's title read as an integer (its leading digits; 0 when none).
    int getCommNumForCommentBtn() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::WeakDelegate<QNCommentBarViewDelegate> m_delegate;
    QPointer<platform::TextField> m_inputTextField;
    QPointer<QNNoHighlightButton> m_commBtn;
};
