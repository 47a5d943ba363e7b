/*
 * Wraps a short-video tile in a table row. Setting the record lays the row out at once, and each
 * layout pass throws the tile away and builds another from the record, so nothing a tile holds
 * outlasts a pass. The tile reports to the cell, which passes the call to its own delegate with
 * itself as the argument.
 */
#include "features/video/QNVidelShortCell.h"

#include "features/video/QNVidelShortView.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewFrame.h"
#include "services/station/QNVidelShortModel.h"

QNVidelShortCell::QNVidelShortCell(QWidget* parent)
    : platform::TableViewCell(Style::Default, ReuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
}

QNVidelShortCell* QNVidelShortCell::cellWithTableView(platform::TableView* tableView,
                                                      QNVidelShortCellDelegate* delegate)
{
    auto* cell = tableView
        ? qobject_cast<QNVidelShortCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier))
        : nullptr;
    if (!cell) {
        cell = new QNVidelShortCell;
        // Only a newly made cell is given the delegate; a reused one keeps the one it has.
        cell->setDelegate(delegate);
    }
    return cell;
}

double QNVidelShortCell::heightWithContent(const QNVidelShort_listModel*)
{
    // 0.0625 × 9 is 9/16: a screen 320 wide gives rows 180 high.
    return platform::Screen::mainScreen().width() * 0.0625 * 9;
}

void QNVidelShortCell::setModel(std::shared_ptr<QNVidelShort_listModel> model)
{
    m_model = std::move(model);
    layoutSubviews();
}

void QNVidelShortCell::layoutSubviews()
{
    QWidget* content = contentView();
    // The old tile goes, with the shared player's picture and button if it held them.
    for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        // Detaching takes the tile out of the content view now, while deleteLater() leaves the
        // object alive until control returns to the event loop, in case one of its own handlers is
        // still running.
        child->setParent(nullptr);
        child->deleteLater();
    }
    auto* tile = new QNVidelShortView(content);
    tile->setIsHomepage(false);
    tile->setDelegate(this);
    if (m_model) {
        // The tile gets a record of its own, so a praise count it raises does not reach the row's
        // record.
        auto data = std::make_shared<QNVidelShortModel>();
        data->short_id = m_model->video_id;
        data->short_name = m_model->video_name;
        data->short_url = m_model->pic_url;
        data->play_count = m_model->play_times;
        data->praise_count = m_model->praise_times;
        data->play_url = m_model->play_url;
        tile->setData(data);
    }
    // Leaves 7 points at each side and 5 above and below: a 320 × 180 row has a 306 × 170 tile.
    platform::ViewFrame::setFrame(content, QRectF(7, 5, width() - 14, height() - 10));
    tile->setGeometry(content->rect());
    tile->show();
    m_tile = tile;
}

bool QNVidelShortCell::videlShortViewPraise(QNVidelShortView*)
{
    QNVidelShortCellDelegate* d = delegate();
    // With no delegate set the answer is false; the three calls below work alike.
    return d && d->videlShortCellPraise(this);
}

bool QNVidelShortCell::videlShortViewShare(QNVidelShortView*)
{
    QNVidelShortCellDelegate* d = delegate();
    return d && d->videlShortCellShare(this);
}

bool QNVidelShortCell::videlShortViewText(QNVidelShortView*)
{
    QNVidelShortCellDelegate* d = delegate();
    return d && d->videlShortCellText(this);
}

bool QNVidelShortCell::videlShortViewImage(QNVidelShortView*)
{
    QNVidelShortCellDelegate* d = delegate();
    return d && d->videlShortCellImage(this);
}
