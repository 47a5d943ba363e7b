#pragma once

#include "features/community/QNCommentCellDelegate.h"
#include "features/community/QNCommentCellView.h"
#include "features/community/QNCommentFrames.h"
#include "platform/TableViewCell.h"
#include "platform/WeakDelegate.h"

#include <QPointer>
#include <memory>

namespace platform {
class TableView;
}

// One comment row of every station comment list ("commentCellID"): a grey row holding the
// comment's content view, whose praise and report it passes on to its observer.
class QNCommentCell : public platform::TableViewCell, public QNCommentCellDelegate {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("commentCellID");

    QNCommentCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    // A waiting row of the table, else a new one.
    static QNCommentCell* cellWithTableView(platform::TableView* tableView);

    QNCommentCellDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNCommentCellDelegate* delegate) { m_delegate.set(delegate); }
    std::shared_ptr<QNCommentFrames> commentFrame() const { return m_commentFrame; }
    void setCommentFrame(std::shared_ptr<QNCommentFrames> commentFrame);
    QNCommentCellView* cellView() const { return m_cellView; }

    void praiseSuccessCommentId(const QString& commentId) override;
    void reportSuccess(const QString& reason, const QString& commentId) override;

private:
    platform::WeakDelegate<QNCommentCellDelegate> m_delegate;
    std::shared_ptr<QNCommentFrames> m_commentFrame;
    QPointer<QNCommentCellView> m_cellView;
};
