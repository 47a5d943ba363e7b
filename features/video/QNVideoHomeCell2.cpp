/*
 * Builds the tiles of one video home section and derives the row's height while placing them.
 * heightWithContentByView switches on the group's type, works out the frames from the screen width
 * and takes the height from the last tile's bottom; heightWithContent runs it on a throwaway view,
 * layoutSubviews on the cell's own content. Events of the tiles come back through clicked or the
 * videlShortView handlers, which store the tile's tag as selectIndex before calling the delegate,
 * so that the delegate can find the child in data().
 */
#include "features/video/QNVideoHomeCell2.h"

#include "base/QNCardLook.h"
#include "features/video/QNHomeRowTile.h"
#include "features/video/QNVidelCategoryView.h"
#include "features/video/QNVidelShortView.h"
#include "features/video/QNVidelVod_recomView.h"
#include "features/video/QNVideoBroadcast_recomView.h"
#include "features/video/QNVideoHeaderView.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewFrame.h"
#include "platform/ViewTag.h"

namespace {

void placeHomeSectionHeader(QWidget* view, const QNVideoGroupModel* data, double width, QNVideoHomeCell2* target)
{
    auto* header = new QNVideoHeaderView(view);
    header->setGroupName(data->group_name);
    platform::ViewFrame::setFrame(header, QRectF(0, 0, width, 40));
    header->show();
    // There is no target while a height is only being measured, and the header then stays
    // unconnected.
    if (target)
        QObject::connect(header, &platform::Control::touchUpInside, target, &QNVideoHomeCell2::clickedMore);
}

} // namespace

QNVideoHomeCell2::QNVideoHomeCell2(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    contentView()->setObjectName(QStringLiteral("QNVideoHomeCell2Content"));
    QNCardLook::apply(contentView(), true);
}

QNVideoHomeCell2* QNVideoHomeCell2::cellWithTableView(platform::TableView* tableView,
                                                      QNVideoHomeCell2Delegate* delegate)
{
    auto* cell = tableView
        ? qobject_cast<QNVideoHomeCell2*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier))
        : nullptr;
    if (!cell)
        cell = new QNVideoHomeCell2;
    // The group is not touched here: a reused cell holds its former one until the caller calls
    // setData.
    cell->setDelegate(delegate);
    return cell;
}

double QNVideoHomeCell2::heightWithContent(const QNVideoGroupModel* data)
{
    // Real tiles are built just to be measured; they are children of this view and are destroyed
    // with it on return, so a height query costs as much as a layout.
    QWidget blank;
    return heightWithContentByView(&blank, data, nullptr);
}

double QNVideoHomeCell2::heightWithContentByView(QWidget* view, const QNVideoGroupModel* data, QNVideoHomeCell2* target)
{
    if (!view || !data)
        return 0;
    const double SW = platform::Screen::mainScreen().width();
    double top = 0;
    switch (data->type) {
    case 0: top = 15; break;
    case 1: top = 17; break;
    case 2: top = 17; break;
    case 3: top = 27; break;
    default: return 0;
    }
    platform::ViewFrame::setFrame(view, QRectF(0, top, SW, 0));
    const qsizetype n = data->childs.size();
    double bottom = 0; // of the last tile
    double H = 0;
    switch (data->type) {
    case 0: {
        // At a screen width of 320, w is 98 and h is 74 + 50 = 124. Four children make two rows,
        // the second from 146 to 270, so H is 280 and the row's height 295 with the gap of 15.
        const double w = (SW - 26) / 3;
        const double h = w / 196 * 148 + 50;
        for (qsizetype i = 0; i < n; ++i) {
            const QRectF frame(7 + (w + 6) * double(i % 3), 12 + (h + 10) * double(i / 3), w, h);
            QNHomeRowTile::place<QNVideoBroadcast_recomView, QNVideoBroadcast_recomModel>(view, data, i, frame, target);
            bottom = frame.bottom();
        }
        H = bottom + 10;
        break;
    }
    case 1: {
        placeHomeSectionHeader(view, data, SW, target);
        const double w = (SW - 26) / 3;
        const double h = w / 196 * 262 + 30;
        for (qsizetype i = 0; i < n; ++i) {
            const QRectF frame(7 + (w + 6) * double(i % 3), 40 + 3 + (h + 10) * double(i / 3), w, h);
            QNHomeRowTile::place<QNVidelVod_recomView, QNVidelVod_recomModel>(view, data, i, frame, target);
            bottom = frame.bottom();
        }
        H = bottom + 12;
        break;
    }
    case 2: {
        placeHomeSectionHeader(view, data, SW, target);
        const double w = SW - 14;
        const double h = w * 9 / 16;
        for (qsizetype i = 0; i < n; ++i) {
            const QRectF frame(7, 40 + (h + 10) * double(i), w, h);
            placeShortVideo(view, data, i, frame, true, target);
            // Children are placed in reading order, so the last one's bottom is also the lowest
            // edge.
            bottom = frame.bottom();
        }
        H = bottom + 12;
        break;
    }
    case 3: {
        const double w = SW / 3;
        const double h = w / 212 * 198;
        for (qsizetype i = 0; i < n; ++i) {
            const QRectF frame(w * double(i % 3), h * double(i / 3), w, h);
            auto* tile = QNHomeRowTile::place<QNVidelCategoryView, QNVidelCategoryModel>(view, data, i, frame, target);
            QNVidelCategoryView::addHairlines(tile, w, h);
            bottom = frame.bottom();
        }
        H = bottom;
        break;
    }
    default: break;
    }
    // Without children bottom is still 0 and the padding alone would give a height of 10 or 12;
    // this leaves just the gap above the section.
    if (n == 0)
        H = 0;
    // The height is known only after the tiles are placed, so the frame set with height 0 before
    // the loops is completed here.
    platform::ViewFrame::setFrame(view, QRectF(0, top, SW, H));
    return top + H;
}

QNVidelShortView* QNVideoHomeCell2::placeShortVideo(QWidget* view, const QNVideoGroupModel* data, qsizetype i,
                                                    const QRectF& frame, bool isHomepage,
                                                    QNVidelShortViewDelegate* target)
{
    // The frame of its own clips the tile while it is dragged.
    auto* clip = new QWidget(view);
    platform::ViewFrame::setFrame(clip, frame);
    // Qt keeps a child hidden when it is added to a parent that is already visible, hence the
    // explicit show for the clip and the tile.
    clip->show();
    auto* tile = new QNVidelShortView(clip);
    // The tag is the way back from an event to the model: the handlers below copy it into
    // selectIndex, so it has to be the child's index in the group.
    platform::ViewTag::setTag(tile, int(i));
    tile->setData(data->child<QNVidelShortModel>(i));
    tile->setIsHomepage(isHomepage);
    tile->setDelegate(target);
    platform::ViewFrame::setFrame(tile, QRectF(QPointF(0, 0), frame.size()));
    tile->show();
    return tile;
}

void QNVideoHomeCell2::setData(std::shared_ptr<QNVideoGroupModel> data)
{
    m_data = std::move(data);
    // Laid out at once, so that a reused cell does not keep the former section's tiles. This works
    // before the table has sized the cell because the frames come from the screen width. The call
    // is virtual and reaches a subclass's own layout.
    layoutSubviews();
}

void QNVideoHomeCell2::layoutSubviews()
{
    QWidget* content = contentView();
    // Direct children are enough, since deeper views go with their parents. With a null group the
    // content is left empty, as the routine below then returns without placing anything.
    for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->deleteLater();
    }
    heightWithContentByView(content, m_data.get(), this);
}

void QNVideoHomeCell2::clicked(QWidget* tile)
{
    // Stored before the call because the delegate gets only the cell and reads the index from it.
    m_selectIndex = platform::ViewTag::tag(tile);
    if (QNVideoHomeCell2Delegate* d = delegate())
        d->videoHomeCell(this);
}

void QNVideoHomeCell2::clickedMore()
{
    // selectIndex keeps the value of an earlier tap here, so a delegate must go by the group
    // alone.
    if (QNVideoHomeCell2Delegate* d = delegate())
        d->videoHomeMore(this);
}

bool QNVideoHomeCell2::videlShortViewPraise(QNVidelShortView* view)
{
    m_selectIndex = platform::ViewTag::tag(view);
    QNVideoHomeCell2Delegate* d = delegate();
    // True only if there is a delegate and it answered the event; without one the result is false,
    // though the index has been stored.
    return d && d->videoHomeCellPraise(this);
}

bool QNVideoHomeCell2::videlShortViewShare(QNVidelShortView* view)
{
    m_selectIndex = platform::ViewTag::tag(view);
    QNVideoHomeCell2Delegate* d = delegate();
    return d && d->videoHomeCellShare(this);
}

bool QNVideoHomeCell2::videlShortViewText(QNVidelShortView* view)
{
    m_selectIndex = platform::ViewTag::tag(view);
    QNVideoHomeCell2Delegate* d = delegate();
    return d && d->videoHomeCellText(this);
}

bool QNVideoHomeCell2::videlShortViewImage(QNVidelShortView* view)
{
    m_selectIndex = platform::ViewTag::tag(view);
    QNVideoHomeCell2Delegate* d = delegate();
    return d && d->videoHomeCellImage(this);
}
