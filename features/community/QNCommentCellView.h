#pragma once

#include "features/community/QNCommentCellDelegate.h"
#include "features/community/QNCommentFrames.h"
#include "features/community/QNReportAlertView.h"
#include "features/community/QNReportAlertViewDelegate.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/WeakDelegate.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <memory>

// The content of one comment row: avatar, name, time, the praise button with its count, a thin
// separator and "举报" above the comment text, every part placed from the row's layout. A praise
// changes the row at once (red count one higher, selected icon, the button grown to twice its
// size and back) and is reported to the row; "举报" opens the report dialog over the whole window.
class QNCommentCellView : public QWidget, public QNReportAlertViewDelegate {
    Q_OBJECT
public:
    static constexpr double PraiseStepSeconds = 0.5;
    static constexpr double ReportAnimationSeconds = 1.0;

    explicit QNCommentCellView(QWidget* parent = nullptr);
    ~QNCommentCellView() override;

    QNCommentCellDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNCommentCellDelegate* delegate) { m_delegate.set(delegate); }

    std::shared_ptr<QNCommentFrames> commentFrame() const { return m_commentFrame; }
    // Fills every part from the layout's comment, then places them.
    void setCommentFrame(std::shared_ptr<QNCommentFrames> commentFrame);

    platform::ImageView* iconView() const { return m_iconView; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* timeLabel() const { return m_timeLabel; }
    platform::Button* likeButton() const { return m_likeButton; }
    platform::Button* segView() const { return m_segView; }
    platform::Button* reportButton() const { return m_reportButton; }
    QLabel* contentLabel() const { return m_contentLabel; }
    QWidget* cover() const { return m_cover; }
    QNReportAlertView* reportView() const { return m_reportView; }

    // Reports a praise without changing the row.
    void like();
    // The praise button's touch-down.
    void likeClick();
    // The report word's touch-down: the dialog and its cover over the key window's root view.
    void report();

    void cancelReportViewWithBtnTag(int tag, const QString& reason) override;

private:
    void setupData();
    void setupFrames();
    void showPraised(bool praised);
    void scaleLikeButton(double scale);

    platform::WeakDelegate<QNCommentCellDelegate> m_delegate;
    std::shared_ptr<QNCommentFrames> m_commentFrame;
    QPointer<platform::ImageView> m_iconView;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_timeLabel;
    QPointer<platform::Button> m_reportButton;
    QPointer<platform::Button> m_segView;
    QPointer<platform::Button> m_likeButton;
    QPointer<QLabel> m_contentLabel;
    QPointer<QWidget> m_cover;
    QPointer<QNReportAlertView> m_reportView;
};
