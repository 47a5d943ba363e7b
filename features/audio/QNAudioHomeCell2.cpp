/*
 * Draws one audio group as a card, either category tiles three to a line or a titled header over
 * programme tiles four to a line, and passes taps to a delegate. setData and each layout pass
 * clear the content and have layoutRow fill it again. layoutRow works on any content widget, with
 * the row as the target of the taps, and returns the full row height from heightWithContent.
 * Spacing in both must therefore stay in step.
 */
#include "features/audio/QNAudioHomeCell2.h"

#include "features/audio/QNAudioAod_recomView.h"
#include "base/QNCardLook.h"
#include "features/video/QNHomeRowTile.h"
#include "features/video/QNVidelCategoryView.h"
#include "features/video/QNVideoHeaderView.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewFrame.h"
#include "platform/ViewTag.h"
#include "services/station/QNVidelCategoryModel.h"

QNAudioHomeCell2::QNAudioHomeCell2(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    contentView()->setObjectName(QStringLiteral("QNAudioHomeCell2Content"));
    QNCardLook::apply(contentView(), true);
}

QNAudioHomeCell2* QNAudioHomeCell2::cellWithTableView(platform::TableView* tableView,
                                                      QNAudioHomeCell2Delegate* delegate)
{
    auto* cell = tableView
        ? qobject_cast<QNAudioHomeCell2*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier))
        : nullptr;
    if (cell)
        return cell;
    cell = new QNAudioHomeCell2;
    cell->setDelegate(delegate);
    return cell;
}

// An empty group still gets its fixed part. For type 3 at width 318 a tile is 106 by 99, so four
// categories need 2 * 99 + 15 = 213. For other types at width 352 a tile is 80 wide, so five
// programmes need 2 * 120 + 58 = 298.
double QNAudioHomeCell2::heightWithContent(const QNAudioGroupModel* data)
{
    if (!data)
        return 0;
    const double W = platform::Screen::mainScreen().width();
    const double n = double(data->childs.size());
    if (data->type == 3)
        return W / 3 * 198 / 212 * std::ceil(n / 3) + 15;
    return ((W - 32) / 4 + 40) * std::ceil(n / 4) + 58;
}

double QNAudioHomeCell2::layoutRow(QWidget* content, double w, const QNAudioGroupModel* data, QNAudioHomeCell2* target)
{
    if (!data)
        return 0;
    const qsizetype n = data->childs.size();
    if (data->type == 3) {
        // Category tiles take their size from the screen, not from w, which matches the height
        // calculation.
        const double g = platform::Screen::mainScreen().width() / 3.0;
        const double h = g * 198 / 212;
        for (qsizetype i = 0; i < n; ++i) {
            const QRectF frame(g * double(i % 3), h * double(i / 3), g, h);
            auto* tile =
                QNHomeRowTile::place<QNVidelCategoryView, QNVidelCategoryModel>(content, data, i, frame, target);
            QNVidelCategoryView::addHairlines(tile, g, h);
        }
        return heightWithContent(data);
    }
    auto* header = new QNVideoHeaderView(content);
    header->setGroupName(data->group_name);
    platform::ViewFrame::setFrame(header, QRectF(0, 0, w, 40));
    header->show();
    // With no target the header is still drawn but its tap leads nowhere.
    if (target)
        QObject::connect(header, &platform::Control::touchUpInside, target, &QNAudioHomeCell2::clickedMore);
    const double t = (w - 32) / 4;
    for (qsizetype i = 0; i < n; ++i) {
        // The 32 taken off the width are two margins of 7 and three gaps of 6. With w = 352, tile
        // 5 lands at x = 93, y = 163, below the 40 of the header.
        const QRectF frame(7 + (t + 6) * double(i % 4), 40 + 3 + (t + 40) * double(i / 4), t, t + 30);
        QNHomeRowTile::place<QNAudioAod_recomView, QNAudioAod_recomModel>(content, data, i, frame, target);
    }
    return heightWithContent(data);
}

void QNAudioHomeCell2::setData(std::shared_ptr<QNAudioGroupModel> data)
{
    m_data = std::move(data);
    layoutSubviews();
}

void QNAudioHomeCell2::layoutSubviews()
{
    QWidget* content = contentView();
    // Deletion is deferred because the layout may run inside a tap signal of one of these
    // children; hiding keeps them from showing until then.
    for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->deleteLater();
    }
    // A gap of 15 points above each white card.
    platform::ViewFrame::setFrame(content, QRectF(0, 15, width(), std::max(0, height() - 15)));
    layoutRow(content, content->width(), m_data.get(), this);
}

// The index is set before the call so that it is already current while the delegate runs. If there
// is no delegate or it returns false, the former one comes back: after 2, a refused tap on tile 5
// leaves 2.
void QNAudioHomeCell2::clicked(QWidget* tile)
{
    const int previous = m_selectIndex;
    m_selectIndex = platform::ViewTag::tag(tile);
    QNAudioHomeCell2Delegate* d = delegate();
    if (!d || !d->audioHomeCell(this))
        m_selectIndex = previous;
}

// The selected index stays untouched, as the header belongs to no tile.
void QNAudioHomeCell2::clickedMore()
{
    if (QNAudioHomeCell2Delegate* d = delegate())
        d->audioHomeMore(this);
}
