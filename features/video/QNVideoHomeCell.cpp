/*
 * Draws one section of the video home by fitting its tiles into a given row height, so the height
 * decides the tile size and not the other way round. The inherited setData stores the group and
 * runs this layoutSubviews, which clears the old tiles, places new ones for the group's type and
 * refills the lasting header. Taps on tiles and header travel through the base class's handlers to
 * the delegate.
 */
#include "features/video/QNVideoHomeCell.h"

#include "features/video/QNHomeRowTile.h"
#include "features/video/QNVidelCategoryView.h"
#include "features/video/QNVidelVod_recomView.h"
#include "features/video/QNVideoBroadcast_recomView.h"
#include "features/video/QNVideoHeaderView.h"
#include "platform/HairlineView.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewFrame.h"

QNVideoHomeCell::QNVideoHomeCell(const QString& reuseIdentifier, QWidget* parent)
    : QNVideoHomeCell2(reuseIdentifier, parent)
{
    m_header = new QNVideoHeaderView(contentView());
    m_header->hide();
    // Connected once, as layoutSubviews spares the header; connecting in the layout pass would add
    // one more call of clickedMore per tap at every pass.
    connect(m_header, &platform::Control::touchUpInside, this, &QNVideoHomeCell2::clickedMore);
}

QNVideoHomeCell* QNVideoHomeCell::cellWithTableView(platform::TableView* tableView,
                                                    QNVideoHomeCell2Delegate* delegate)
{
    // Both kinds of section cell share one reuse identifier, so the table may hand back a plain
    // QNVideoHomeCell2; the cast turns that into null and a new cell is made.
    auto* cell = tableView
        ? qobject_cast<QNVideoHomeCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier))
        : nullptr;
    if (!cell)
        cell = new QNVideoHomeCell;
    cell->setDelegate(delegate);
    return cell;
}

double QNVideoHomeCell::heightWithContent(const QNVideoGroupModel* data)
{
    if (!data || data->childs.isEmpty())
        return 0;
    // The heights include the 15-point gap that layoutSubviews leaves on top: at a width of 320 a
    // live section gets 260, which leaves 245 for the content.
    const double W = platform::Screen::mainScreen().width();
    switch (data->type) {
    case 0: return W / 16 * 13;
    case 1: return W / 16 * 19;
    case 2: return W / 17 * 22;
    case 3: return (W / 3 * 2) / 214 * 198;
    default: return 0;
    }
}

bool QNVideoHomeCell::videlShortViewShare(QNVidelShortView*)
{
    return false;
}

void QNVideoHomeCell::layoutSubviews()
{
    QWidget* content = contentView();
    for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == m_header)
            continue;
        // Deletion waits for the event loop, so without hiding them the old tiles would show
        // together with the new ones until then.
        child->hide();
        child->deleteLater();
    }
    m_header->hide();
    platform::ViewFrame::setFrame(content, QRectF(0, 15, width(), std::max(0, height() - 15)));
    const std::shared_ptr<QNVideoGroupModel> data = this->data();
    if (!data)
        return;
    const double cw = content->width();
    const double ch = content->height();
    const qsizetype n = data->childs.size();
    const auto showHeader = [&] {
        m_header->setGroupName(data->group_name);
        platform::ViewFrame::setFrame(m_header, QRectF(0, 0, cw, 40));
        m_header->show();
    };
    switch (data->type) {
    case 0: {
        const double w = (cw - 30) / 3;
        // The height is shared out between two rows: with ch at 245, h is 106.5, the rows start at
        // 13 and 127.5, and the second ends at 234.
        const double h = ch / 2 - 16;
        for (qsizetype i = 0; i < n; ++i)
            QNHomeRowTile::place<QNVideoBroadcast_recomView, QNVideoBroadcast_recomModel>(
                content, data.get(), i, QRectF(8 + (w + 7) * double(i % 3), 13 + (h + 8) * double(i / 3), w, h),
                this);
        break;
    }
    case 1: {
        showHeader();
        const double w = (cw - 30) / 3;
        const double h = (ch - 40) / 2 - 10;
        for (qsizetype i = 0; i < n; ++i)
            QNHomeRowTile::place<QNVidelVod_recomView, QNVidelVod_recomModel>(
                content, data.get(), i, QRectF(8 + (w + 7) * double(i % 3), 40 + 3 + (h + 8) * double(i / 3), w, h),
                this);
        break;
    }
    case 2: {
        showHeader();
        const double d = ch / 2 - 30;
        for (qsizetype i = 0; i < n; ++i)
            placeShortVideo(content, data.get(), i, QRectF(8, 40 + (d + 8) * double(i), cw - 16, d), false, this);
        break;
    }
    case 3: {
        const double w = cw / 3;
        const double h = ch / 2;
        for (qsizetype i = 0; i < n; ++i)
            QNHomeRowTile::place<QNVidelCategoryView, QNVidelCategoryModel>(
                content, data.get(), i, QRectF(w * double(i % 3), h * double(i / 3), w, h), this);
        // The grid's lines across the content instead of lines per tile.
        const QColor line(0xbc, 0xbc, 0xbc, 128);
        for (const QRectF& frame : {QRectF(0, h, cw, 0.5), QRectF(w, 0, 0.5, ch), QRectF(2 * w, 0, 0.5, ch)})
            new platform::HairlineView(frame, line, content);
        break;
    }
    default: break;
    }
    // The tiles were created after the header and so stack above it; raising keeps the header on
    // top where they overlap.
    m_header->raise();
}
