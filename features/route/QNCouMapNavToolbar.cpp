/*
 * Builds and runs the three-cell route-kind bar. The static functions turn a width and an x into
 * icon positions and cell numbers, so layout and touch handling share one geometry. A press maps
 * its x to a cell and tints it; a release clears the tint, maps x again with a different
 * right-hand bound, and passes a kind through the send gate to the delegate. The kinds of the left
 * and middle cells live in their labels' tags, so those tags must be set before releases carry a
 * meaningful kind.
 */
#include "features/route/QNCouMapNavToolbar.h"

#include "base/GWImageService.h"
#include "base/QNColorTools.h"
#include "platform/ImageView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewTag.h"

#include <QMouseEvent>

namespace qncoumapnavtoolbar {

QColor hex(const char* text)
{
    return QNColorTools::colorWithHexString(QLatin1String(text));
}

QLabel* makeLabel(QWidget* parent, int pixelSize, Qt::Alignment alignment)
{
    auto* label = new QLabel(parent);
    label->setFont(platform::systemFont(pixelSize));
    label->setAlignment(alignment | Qt::AlignVCenter);
    platform::ViewColors::setTextColor(label, hex("#f97070"));
    platform::ViewColors::setBackgroundColor(label, Qt::transparent);
    return label;
}

} // namespace qncoumapnavtoolbar

QNCouMapNavToolbar::QNCouMapNavToolbar(QWidget* parent)
    : QWidget(parent)
{
    using namespace qncoumapnavtoolbar;
    platform::ViewColors::setBackgroundColor(this, hex("#fbfbfb"));
    for (int cell = 0; cell < 3; ++cell) {
        // Siblings stack in creation order, so the tints are made before the icons and labels to
        // lie beneath them.
        m_backgroundViews[cell] = new QWidget(this);
        platform::ViewColors::setBackgroundColor(m_backgroundViews[cell], Qt::transparent);
    }
    for (int cell = 0; cell < 3; ++cell) {
        m_imageViews[cell] = new platform::ImageView(this);
        m_imageViews[cell]->setContentMode(platform::ImageView::ContentMode::AspectFit);
        m_labels[cell] = makeLabel(this, 10, Qt::AlignHCenter);
    }
    m_label3 = makeLabel(this, 16, Qt::AlignLeading);
    m_lineView = new QWidget(this);
    platform::ViewColors::setBackgroundColor(m_lineView, hex("#B2B2B2"));
    resize(320, 60);
}

void QNCouMapNavToolbar::setUserInteractionEnabled(bool enabled)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

double QNCouMapNavToolbar::iconX(int cell, double width)
{
    // The right and middle cells hang off the right edge while the left one stays fixed: at width
    // 320 the icons start at 24, 216 and 272.
    const double right = width - 48;
    return cell == 2 ? right : cell == 1 ? right - 56 : 24;
}

int QNCouMapNavToolbar::highlightCellAt(double x, double width)
{
    if (x > iconX(2, width) - 32)
        return 2;
    return x > iconX(1, width) - 23.5 ? 1 : 0;
}

int QNCouMapNavToolbar::selectionCellAt(double x, double width)
{
    // The bound lies 16 closer to the icon than the highlight's. At width 320 it is 256 against
    // 240, so a touch at 250 tints the right cell but its release selects the middle one.
    if (x > iconX(2, width) - 16)
        return 2;
    return x > iconX(1, width) - 23.5 ? 1 : 0;
}

void QNCouMapNavToolbar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void QNCouMapNavToolbar::layoutSubviews()
{
    const double w = width();
    const double h = height();
    m_lineView->setGeometry(QRectF(0, 0, w, 0.5).toAlignedRect());
    for (int cell = 0; cell < 3; ++cell) {
        const QRectF icon(iconX(cell, w), IconTop, IconSize, IconSize);
        m_imageViews[cell]->setGeometry(icon.toRect());
        m_labels[cell]->setGeometry(QRectF(icon.x(), icon.bottom() + 5, 24, 12).toRect());
        m_backgroundViews[cell]->setGeometry(QRectF(icon.x() - 4, icon.y() - 4, icon.width() + 8, h - 12).toRect());
    }
    const double leftRight = iconX(0, w) + IconSize;
    // Leaves 23.5 on each side: at width 320 the text runs from 71.5 to 192.5, exactly where the
    // middle cell's touch area begins.
    m_label3->setGeometry(QRectF(leftRight + 23.5, (h - 20) / 2, iconX(1, w) - leftRight - 47, 20).toRect());
}

void QNCouMapNavToolbar::setHighlight(int cell)
{
    for (int i = 0; i < 3; ++i) {
        platform::ViewColors::setBackgroundColor(
            m_backgroundViews[i], i == cell ? qncoumapnavtoolbar::hex("#F0F0F0") : QColor(Qt::transparent));
    }
}

void QNCouMapNavToolbar::mousePressEvent(QMouseEvent* event)
{
    if (m_sendGate.isSending())
        return;
    setHighlight(highlightCellAt(event->position().x(), width()));
}

void QNCouMapNavToolbar::mouseReleaseEvent(QMouseEvent* event)
{
    // No cell has index -1, so this clears every tint, even when the release selects nothing.
    setHighlight(-1);
    const QPointF point = event->position();
    if (point.y() < 0)
        return;
    const int cell = selectionCellAt(point.x(), width());
    // The right cell sends 2 without reading its tag, which fits fillKinds() keeping driving there
    // in both orders.
    const int kind = cell == 2 ? 2 : platform::ViewTag::tag(cell == 1 ? m_labels[1] : m_labels[0]);
    // The kind is captured by value, and the delegate is looked up when the callback runs, so one
    // that is gone by then is skipped.
    m_sendGate.pass([this, kind] {
        if (QNCouMapNavToolbarDelegate* delegate = m_delegate.get())
            delegate->couMapNavToolbar(kind);
    });
}

void QNCouMapNavToolbar::fillKinds(bool walkFirst)
{
    struct Cell {
        const char* icon;
        const char* text;
        int kind;
    };
    static const Cell walk{"navi_icon_walking", "步行", 0};
    static const Cell bus{"navi_icon_bus", "公交", 1};
    static const Cell drive{"navi_icon_drive", "驾车", 2};
    // Just the first two cells swap. With walkFirst false the tags from left to right become 1, 0,
    // 2, so a release on the left reports bus.
    const Cell cells[] = {walkFirst ? walk : bus, walkFirst ? bus : walk, drive};
    for (int i = 0; i < 3; ++i) {
        m_imageViews[i]->setImage(GWImageService::imageNamed(QLatin1String(cells[i].icon)));
        m_labels[i]->setText(QString::fromUtf8(cells[i].text));
        platform::ViewTag::setTag(m_labels[i], cells[i].kind);
    }
}
