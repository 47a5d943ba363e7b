/*
 * Wraps a comment's content view in a reusable table row. Data goes down, from setCommentFrame to
 * the inner view; events come up, since the row is the inner view's delegate and forwards praise
 * and reports to its own delegate. With no delegate set, those events end here.
 */
#include "features/community/QNCommentCell.h"

#include "base/QNColorTools.h"
#include "features/community/QNCommentCellView.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"

QNCommentCell::QNCommentCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    platform::ViewColors::setBackgroundColor(this, QNColorTools::colorWithHexString(QStringLiteral("#eeeeee")));
    setSelectionStyle(SelectionStyle::None);
    auto* view = new QNCommentCellView(contentView());
    view->setDelegate(this);
    m_cellView = view;
}

QNCommentCell* QNCommentCell::cellWithTableView(platform::TableView* tableView)
{
    // The cast yields null both when no row is waiting and when the waiting one is of another
    // type, so either case falls through to a new row.
    if (auto* cell = qobject_cast<QNCommentCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier)))
        return cell;
    return new QNCommentCell(Style::Subtitle, ReuseIdentifier);
}

void QNCommentCell::setCommentFrame(std::shared_ptr<QNCommentFrames> commentFrame)
{
    // Copy first, then move: the other way round would store an empty pointer here.
    m_commentFrame = commentFrame;
    m_cellView->setCommentFrame(std::move(commentFrame));
}

void QNCommentCell::praiseSuccessCommentId(const QString& commentId)
{
    if (QNCommentCellDelegate* observer = delegate())
        observer->praiseSuccessCommentId(commentId);
}

void QNCommentCell::reportSuccess(const QString& reason, const QString& commentId)
{
    if (QNCommentCellDelegate* observer = delegate())
        observer->reportSuccess(reason, commentId);
}
