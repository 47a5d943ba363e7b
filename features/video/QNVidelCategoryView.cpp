/*
 * Draws a category tile with one centred label that fills it. The record is only stored when set;
 * text, font size and colour are worked out from it at the next layout pass. The colour table and
 * the hairline helper are static, so other tiles can use them without an instance.
 */
#include "features/video/QNVidelCategoryView.h"

#include "base/QNTilePressColor.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"

QNVidelCategoryView::QNVidelCategoryView(QWidget* parent)
    : platform::Control(parent)
    , m_label(new QLabel(this))
{
    QNTilePressColor::install(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
}

const QList<QColor>& QNVidelCategoryView::colorArray()
{
    static const QList<QColor> colors = {QColor(0x52, 0xcc, 0xb4), QColor(0x5a, 0x9b, 0xe0), QColor(0xf2, 0xb5, 0x23),
                                         QColor(0xf9, 0x70, 0x70), QColor(0xf6, 0xaa, 0x32), QColor(0x4e, 0xbd, 0xe6)};
    return colors;
}

void QNVidelCategoryView::addHairlines(QWidget* tile, double width, double height)
{
    // Half a point is drawn as one pixel.
    const QRectF frames[] = {QRectF(0, height - 0.5, width, 1), QRectF(width - 0.5, 0, 1, height)};
    for (const QRectF& frame : frames) {
        auto* line = new QWidget(tile);
        platform::ViewColors::setBackgroundColor(line, QColor(0xbc, 0xbc, 0xbc, 128));
        // The lines are children lying over the tile, so presses on them have to pass through to
        // it.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        platform::ViewFrame::setFrame(line, frame);
        line->show();
    }
}

void QNVidelCategoryView::setData(std::shared_ptr<QNVidelCategoryModel> data)
{
    m_data = std::move(data);
    setNeedsLayout();
}

void QNVidelCategoryView::layoutSubviews()
{
    m_label->setGeometry(rect());
    // Without a record the label keeps the text it had.
    if (!m_data)
        return;
    const bool more = m_data->isMore;
    m_label->setFont(platform::systemFont(more ? 26 : 16));
    m_label->setText(more ? QStringLiteral(". . .") : m_data->category_name);
    const QList<QColor>& colors = colorArray();
    // C++ keeps the sign in %, so 6 is added to stay within 0 to 5: index 8 gives 2, and −1 gives
    // 5.
    const QColor color = colors.at(((m_data->index % 6) + 6) % 6);
    m_label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
}
