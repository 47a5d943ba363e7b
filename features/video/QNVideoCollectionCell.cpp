/*
 * Fills a table row with up to three tiles, built anew from the records at every layout.
 * cellWithTableView hands out a recycled or a new row, setDataArray stores the records and
 * rebuilds at once, and a tap on a tile reaches the delegate through clicedSel. The tiles copy the
 * edit and selection flags when they are built, so a flag changed later needs another layout to
 * show.
 */
#include "features/video/QNVideoCollectionCell.h"

#include "base/GWImageService.h"
#include "features/video/QNVideoCollectionView.h"
#include "platform/Screen.h"
#include "platform/ViewFrame.h"
#include "platform/ViewTag.h"

QNVideoCollectionCell::QNVideoCollectionCell(QWidget* parent)
    : platform::TableViewCell(Style::Default, ReuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
}

QNVideoCollectionCell* QNVideoCollectionCell::cellWithTableView(platform::TableView* tableView,
                                                                QNVideoCollectionCellDelegate* delegate)
{
    auto* cell = tableView
        ? qobject_cast<QNVideoCollectionCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier))
        : nullptr;
    // The delegate is set on a new row alone; a recycled one keeps the delegate it was created
    // with.
    if (!cell) {
        cell = new QNVideoCollectionCell;
        cell->setDelegate(delegate);
    }
    return cell;
}

double QNVideoCollectionCell::heightWithContent()
{
    // A third of the screen width in an 11 to 16 proportion: 330 wide gives 110 / 11 × 16 = 160.
    return platform::Screen::mainScreen().width() / 3.0 / 11 * 16;
}

void QNVideoCollectionCell::setDataArray(const QList<std::shared_ptr<QNVideoCollectionModel>>& dataArray)
{
    m_dataArray = dataArray;
    layoutSubviews();
}

void QNVideoCollectionCell::layoutSubviews()
{
    QWidget* content = contentView();
    // Old tiles are detached now, so they leave the content view, but deleted later: a tap handler
    // that leads to a rebuild would otherwise destroy the tile still sending the signal.
    for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
    if (m_dataArray.isEmpty())
        return;
    const double W = platform::Screen::mainScreen().width();
    const double h = content->height();
    const double g = (W - 26) / 3;
    for (qsizetype i = 0; i < m_dataArray.size() && i < 3; ++i) {
        const QNVideoCollectionModel& record = *m_dataArray.at(i);
        // At W = 326, g is 100 and the tiles start at 7, 113 and 219; the last ends at 319, 7
        // short of the edge.
        const double x = i == 0 ? 7 : (i == 1 ? g + 13 : 2 * g + 19);
        auto* tile = new QNVideoCollectionView(content);
        tile->setIsGroup(record.collection_type.toInt() == 2);
        tile->imageView()->setImageWithURL(QUrl(record.pic_url), GWImageService::imageNamed(QStringLiteral("default")),
                                           platform::ImageLoader::RefreshCached);
        tile->label()->setText(record.collection_name);
        tile->imageView2()->setVisible(record.isEdit);
        tile->imageView2()->setHighlighted(record.isSelect);
        platform::ViewTag::setTag(tile, int(i));
        platform::ViewFrame::setFrame(tile, QRectF(x, 5, g, h - 5));
        connect(tile, &platform::Control::touchUpInside, this, [this, i] { clicedSel(int(i)); });
        tile->show();
    }
}

void QNVideoCollectionCell::clicedSel(int index)
{
    QNVideoCollectionCellDelegate* d = delegate();
    if (!d)
        return;
    // Must be stored before the call, since the delegate reads selectIndex to find the tapped
    // tile.
    m_selectIndex = index;
    d->videoCollectionCell(this);
}
