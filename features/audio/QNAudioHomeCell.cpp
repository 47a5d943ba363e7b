/*
 * Draws one audio group as a card of tiles and reports taps to a delegate. The table asks
 * heightWithContent for the row height, then setData stores the group and lays it out at once; the
 * layout repeats the height's arithmetic with the content width in place of the screen width, so
 * the two must change together. Each tile carries its index as a tag, which clicked turns into the
 * selected index before the delegate is told.
 */
#include "features/audio/QNAudioHomeCell.h"

#include "base/GWImageService.h"
#include "features/audio/QNAudioAod_recomView.h"
#include "base/QNCardLook.h"
#include "features/audio/QNAudioCategoryView.h"
#include "features/video/QNHomeRowTile.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"
#include "platform/ViewTag.h"
#include "services/station/QNAudioCategoryModel.h"

namespace {

void addAudioHomeDivider(QWidget* content, const QRectF& frame)
{
    auto* line = new QWidget(content);
    platform::ViewColors::setBackgroundColor(line, QColor(0xbc, 0xbc, 0xbc, 128));
    // The line lies over the tiles, so without this it would swallow touches meant for them.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Half a point is drawn as one pixel.
    platform::ViewFrame::setFrame(line, QRectF(frame.topLeft(), frame.size().expandedTo(QSizeF(1, 1))));
    line->show();
}

} // namespace

QNAudioHomeCell::QNAudioHomeCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    contentView()->setObjectName(QStringLiteral("QNAudioHomeCellContent"));
    QNCardLook::apply(contentView(), true);
}

// A reused row still holds its former group and selected index until setData and the next tap
// replace them.
QNAudioHomeCell* QNAudioHomeCell::cellWithTableView(platform::TableView* tableView, QNAudioHomeCellDelegate* delegate)
{
    auto* cell = tableView
        ? qobject_cast<QNAudioHomeCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier))
        : nullptr;
    if (cell)
        return cell;
    cell = new QNAudioHomeCell;
    cell->setDelegate(delegate);
    return cell;
}

double QNAudioHomeCell::heightWithContent(const QNAudioGroupModel* data)
{
    if (!data || data->childs.isEmpty())
        return 0;
    const double S = platform::Screen::mainScreen().width();
    // On a screen 360 wide a tile is 80 by 106, so five programmes take two lines: 2 * 106 + 45 =
    // 257.
    if (data->type >= 0 && data->type <= 2)
        return std::ceil(double(data->childs.size()) / 4) * ((S - 40) / 4 + 26) + 45;
    // Room for two lines whatever the number of categories: at width 414 a line is about 99.3
    // high, giving about 213.7 with the gap of 15.
    if (data->type == 3)
        return 2 * (S / 3 / 414 * 298) + 15;
    return 0;
}

void QNAudioHomeCell::setData(std::shared_ptr<QNAudioGroupModel> data)
{
    m_data = std::move(data);
    layoutSubviews();
}

void QNAudioHomeCell::layoutSubviews()
{
    QWidget* content = contentView();
    // Old tiles are hidden at once but deleted later, since a new layout may be started from a tap
    // on one of them, and deleting the sender during its own signal would crash.
    for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->deleteLater();
    }
    // The top 15 points stay free as the gap between cards; the height is kept from going negative
    // in a row lower than that.
    platform::ViewFrame::setFrame(content, QRectF(0, 15, width(), std::max(0, height() - 15)));
    if (!m_data)
        return;
    const double C = content->width();
    const qsizetype n = m_data->childs.size();
    if (m_data->type >= 0 && m_data->type <= 2) {
        const double w = (C - 40) / 4;
        for (qsizetype i = 0; i < n; ++i) {
            const QRectF frame((w + 8) * double(i % 4) + 8, (w + 31) * double(i / 4) + 13, w, w + 26);
            QNHomeRowTile::place<QNAudioAod_recomView, QNAudioAod_recomModel>(content, m_data.get(), i, frame, this);
        }
    } else if (m_data->type == 3) {
        const double h = C / 3 / 414 * 298;
        for (qsizetype i = 0; i < n; ++i) {
            auto* tile = new QNAudioCategoryView(content);
            platform::ViewFrame::setFrame(tile, QRectF(C / 3 * double(i % 3), h * double(i / 3), C / 3, h));
            platform::ViewTag::setTag(tile, int(i));
            // A child that yields no category leaves a blank tile, which still takes taps under
            // its index.
            if (const auto category = m_data->child<QNAudioCategoryModel>(i)) {
                tile->imageView()->setImageWithURL(QUrl(category->category_url),
                                                   GWImageService::imageNamed(QStringLiteral("default200")),
                                                   platform::ImageLoader::RefreshCached);
                tile->label()->setText(category->category_name);
            }
            tile->setTakesTouches(true);
            connect(tile, &platform::Control::touchUpInside, this, [this, tile] { clicked(tile); });
            tile->show();
        }
        // Dividers are created after the tiles so that they stack above them.
        addAudioHomeDivider(content, QRectF(0, h, C, 0.5));
        for (int k = 1; k <= 2; ++k)
            addAudioHomeDivider(content, QRectF(C / 3 * k, 0, 0.5, content->height()));
    }
}

void QNAudioHomeCell::clicked(QWidget* item)
{
    m_selectIndex = platform::ViewTag::tag(item);
    if (QNAudioHomeCellDelegate* d = delegate())
        d->audioHomeCell(this);
}

void QNAudioHomeCell::clickedMore()
{
    if (QNAudioHomeCellDelegate* d = delegate())
        d->audioHomeMore(this);
}
