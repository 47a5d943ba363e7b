/*
 * Draws one table row and places its parts. Labels, image view and delete button are made only
 * when first needed, and each of these changes runs the layout again: placeContentView() sizes the
 * content area around accessory and delete button, then layoutSubviews() arranges image and labels
 * in it by style. Background, separator and accessory mark are painted by the cell itself, so a
 * change to them needs update(). A click on the delete button only emits deleteConfirmed; acting
 * on it is left to the receiver.
 */
#include "platform/TableViewCell.h"

#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"

#include <QPainter>

namespace platform {

namespace {
constexpr int SidePadding = 15;
constexpr int DeleteButtonWidth = 80;
constexpr int CheckmarkWidth = 38;
constexpr int DisclosureWidth = 33;
} // namespace

TableViewCell::TableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_reuseIdentifier(reuseIdentifier)
{
    // Made before anything else, since the layout and paint code use it without a null check.
    m_contentView = new QWidget(this);
    m_contentView->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    resize(320, 44);
}

TableViewCell::~TableViewCell() = default;

QLabel* TableViewCell::textLabel()
{
    if (!m_textLabel) {
        // As the phone's cell labels: a line too long ends in an ellipsis.
        auto* label = new Label(m_contentView);
        label->setLineBreakMode(Qt::ElideRight);
        m_textLabel = label;
        QFont font = m_textLabel->font();
        font.setPixelSize(17);
        m_textLabel->setFont(font);
        m_textLabel->show();
        // A new label has no useful geometry yet, so the layout must run as soon as it exists.
        layoutSubviews();
    }
    return m_textLabel;
}

QLabel* TableViewCell::detailTextLabel()
{
    if (!m_detailTextLabel) {
        auto* label = new Label(m_contentView);
        label->setLineBreakMode(Qt::ElideRight);
        m_detailTextLabel = label;
        QFont font = m_detailTextLabel->font();
        // The detail text is smaller only in the Subtitle style, where it shares the row's height
        // with the main text.
        font.setPixelSize(m_style == Style::Subtitle ? 12 : 17);
        m_detailTextLabel->setFont(font);
        QPalette palette = m_detailTextLabel->palette();
        palette.setColor(QPalette::WindowText, QColor(0x8e, 0x8e, 0x93));
        m_detailTextLabel->setPalette(palette);
        if (m_style == Style::Value1)
            m_detailTextLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_detailTextLabel->show();
        layoutSubviews();
    }
    return m_detailTextLabel;
}

ImageView* TableViewCell::imageView()
{
    if (!m_imageView) {
        m_imageView = new ImageView(m_contentView);
        m_imageView->setContentMode(ImageView::ContentMode::AspectFit);
        m_imageView->show();
        layoutSubviews();
    }
    return m_imageView;
}

void TableViewCell::setSelected(bool selected, bool animated)
{
    Q_UNUSED(animated);
    // Saves a repaint when nothing changes, as when the table sets the state again on a reused
    // cell.
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    update();
}

void TableViewCell::setAccessoryType(AccessoryType type)
{
    if (type == m_accessoryType)
        return;
    m_accessoryType = type;
    // The accessory takes width from the content, so the parts must be placed again; the mark
    // itself is painted and also needs the update().
    relayout();
    update();
}

void TableViewCell::setShowsSeparator(bool shows)
{
    m_showsSeparator = shows;
    update();
}

void TableViewCell::setSeparatorColor(const QColor& color)
{
    // A table with a separator colour sets it on each visible cell in every layout pass, so an
    // equal colour must not cause a repaint.
    if (m_separatorColor == color)
        return;
    m_separatorColor = color;
    update();
}

void TableViewCell::setSeparatorInset(double left, double right)
{
    if (m_separatorLeft == left && m_separatorRight == right)
        return;
    m_separatorLeft = left;
    m_separatorRight = right;
    update();
}

void TableViewCell::prepareForReuse()
{
    // Only selection and delete button are reset. Text, image and accessory stay as the last row
    // left them, so whoever reuses the cell must set them all.
    setSelected(false);
    setShowsDeleteConfirmation(false);
}

void TableViewCell::setShowsDeleteConfirmation(bool shows)
{
    if (shows == showsDeleteConfirmation())
        return;
    if (!shows) {
        // Later: the button may be the sender of the click that led here.
        m_deleteButton->hide();
        m_deleteButton->deleteLater();
        // Cleared before relayout(), which takes a non-null button as the sign to shift the
        // content aside.
        m_deleteButton = nullptr;
        relayout();
        return;
    }
    m_deleteButton = new Button(this);
    m_deleteButton->setTitle(QStringLiteral("删除"));
    m_deleteButton->setTitleColor(Qt::white);
    m_deleteButton->setAutoFillBackground(true);
    QPalette palette = m_deleteButton->palette();
    palette.setColor(QPalette::Button, QColor(0xff, 0x3b, 0x30));
    palette.setColor(QPalette::Window, QColor(0xff, 0x3b, 0x30));
    m_deleteButton->setPalette(palette);
    connect(m_deleteButton, &Button::clicked, this, &TableViewCell::deleteConfirmed);
    m_deleteButton->show();
    m_deleteButton->raise();
    relayout();
}

void TableViewCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TableViewCell::relayout()
{
    // layoutSubviews() repeats this step itself, so the label and image getters can call it alone.
    placeContentView();
    layoutSubviews();
}

void TableViewCell::placeContentView()
{
    // The content fills the cell less its accessory; the delete button slides it aside, whole.
    const int deleteWidth = m_deleteButton ? DeleteButtonWidth : 0;
    const int accessoryWidth = m_accessoryType == AccessoryType::Checkmark ? CheckmarkWidth
        : m_accessoryType == AccessoryType::DisclosureIndicator            ? DisclosureWidth
                                                                           : 0;
    // The content is shifted, not narrowed, by the button. In a cell 320 wide with a checkmark it
    // is 282 wide at x = 0; with the button it runs from -80 to 202 and the button from 240 to
    // 320.
    m_contentView->setGeometry(-deleteWidth, 0, width() - accessoryWidth, height());
    if (m_deleteButton)
        m_deleteButton->setGeometry(width() - deleteWidth, 0, deleteWidth, height());
}

void TableViewCell::layoutSubviews()
{
    placeContentView();
    const int h = m_contentView->height();
    int x = SidePadding;
    if (m_imageView && !m_imageView->image().isNull()) {
        // In a cell 44 high the image is a square of 36 at x = 15, and the text starts at 66. The
        // lower limit of 0 keeps very low cells from giving a negative size.
        const int side = std::max(0, h - 8);
        m_imageView->setGeometry(x, 4, side, side);
        x += side + SidePadding;
    } else if (m_imageView) {
        // An image view without an image takes no room, so the text starts at the normal padding.
        m_imageView->setGeometry(x, 4, 0, 0);
    }
    const int right = m_contentView->width() - SidePadding;
    const int w = std::max(0, right - x);
    switch (m_style) {
    case Style::Subtitle:
        if (m_textLabel)
            m_textLabel->setGeometry(x, 4, w, h / 2 - 2);
        if (m_detailTextLabel)
            m_detailTextLabel->setGeometry(x, h / 2, w, h / 2 - 4);
        break;
    case Style::Value1:
        // Text and detail share the width. The detail gets w - w / 2, so an odd pixel is not lost:
        // 239 splits into 119 and 120.
        if (m_textLabel)
            m_textLabel->setGeometry(x, 0, w / 2, h);
        if (m_detailTextLabel)
            m_detailTextLabel->setGeometry(x + w / 2, 0, w - w / 2, h);
        break;
    case Style::Default:
        if (m_textLabel)
            m_textLabel->setGeometry(x, 0, w, h);
        break;
    }
}

void TableViewCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // With SelectionStyle::None the cell is still selected but shows no grey.
    if (m_selected && m_selectionStyle != SelectionStyle::None)
        p.fillRect(rect(), QColor(0xd9, 0xd9, 0xd9));
    // A strip half a unit high along the bottom edge, from 43.5 to 44 in a cell 44 high.
    if (m_showsSeparator)
        p.fillRect(QRectF(m_separatorLeft, height() - 0.5, width() - m_separatorLeft - m_separatorRight, 0.5),
                   m_separatorColor);
    if (m_accessoryType == AccessoryType::Checkmark) {
        // Measured from the content's right edge, so the mark moves along when the delete button
        // shifts the content. QRect::right() is the last pixel inside, hence the + 1: content 282
        // wide at x = 0 puts the mark at 294.
        const qreal x = m_contentView->geometry().right() + 1 + CheckmarkWidth / 2.0 - 7;
        const qreal y = height() / 2.0;
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x00, 0x7a, 0xff), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(x, y), QPointF(x + 4.5, y + 4.5), QPointF(x + 13, y - 5.5)}));
    } else if (m_accessoryType == AccessoryType::DisclosureIndicator) {
        // A grey chevron pointing right.
        const qreal x = m_contentView->geometry().right() + 1 + DisclosureWidth / 2.0 - 4;
        const qreal y = height() / 2.0;
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xc7, 0xc7, 0xcc), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(x, y - 6.5), QPointF(x + 6.5, y), QPointF(x, y + 6.5)}));
    }
}

} // namespace platform
