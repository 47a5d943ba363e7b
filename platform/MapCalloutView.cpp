/*
 * Lays out and paints a callout bubble around two labels and a borrowed accessory. setContent()
 * measures the texts, sizes the widget and takes the accessory as a child, so releaseAccessory()
 * has to give it back before this view is destroyed, or it is destroyed too. The lowest
 * PointerHeight pixels belong to the pointer, and both layout and painting keep the bubble out of
 * them.
 */
#include "platform/MapCalloutView.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace platform {

namespace mapcalloutview {
constexpr int Padding = 10;
constexpr int Radius = 8;
} // namespace mapcalloutview

MapCalloutView::MapCalloutView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_title = new QLabel(this);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(15);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_subtitle = new QLabel(this);
    QFont subtitleFont = m_subtitle->font();
    subtitleFont.setPixelSize(12);
    m_subtitle->setFont(subtitleFont);
    QPalette palette = m_subtitle->palette();
    palette.setColor(QPalette::WindowText, QColor(120, 120, 120));
    m_subtitle->setPalette(palette);
}

QString MapCalloutView::title() const
{
    return m_title->text();
}

QString MapCalloutView::subtitle() const
{
    return m_subtitle->text();
}

void MapCalloutView::setContent(const QString& title, const QString& subtitle, QWidget* accessory)
{
    using namespace mapcalloutview;
    m_title->setText(title);
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
    m_accessory = accessory;
    // The text column is as wide as the longer of the two lines, up to 220 pixels.
    const int textWidth = std::min(220,
                                   std::max(QFontMetrics(m_title->font()).horizontalAdvance(title),
                                            QFontMetrics(m_subtitle->font()).horizontalAdvance(subtitle)));
    const int titleHeight = QFontMetrics(m_title->font()).height();
    const int subtitleHeight = subtitle.isEmpty() ? 0 : QFontMetrics(m_subtitle->font()).height() + 2;
    // Title 18, subtitle 15 + 2 and accessory 30 high give max(35, 30) + 20 = 55; the text then
    // starts at (55 - 35) / 2 = 10.
    int height = std::max(titleHeight + subtitleHeight, accessory ? accessory->height() : 0) + 2 * Padding;
    int width = textWidth + 2 * Padding;
    if (accessory)
        width += accessory->width() + Padding;
    // At 60 wide the pointer spans 22 to 52 - 14 = 38, well clear of the rounded corners.
    width = std::max(width, 60);
    const int textTop = (height - titleHeight - subtitleHeight) / 2;
    m_title->setGeometry(Padding, textTop, textWidth, titleHeight);
    m_subtitle->setGeometry(Padding, textTop + titleHeight + 2, textWidth, subtitleHeight);
    if (accessory) {
        // Qt hides a widget when its parent changes, so show() has to follow setParent().
        accessory->setParent(this);
        accessory->move(width - Padding - accessory->width(), (height - accessory->height()) / 2);
        accessory->show();
    }
    resize(width, height + PointerHeight);
    update();
}

void MapCalloutView::releaseAccessory(QWidget* owner)
{
    // The pointer is null if the accessory was deleted meanwhile; then there is nothing to hand
    // back.
    if (m_accessory) {
        m_accessory->hide();
        m_accessory->setParent(owner);
    }
    m_accessory = nullptr;
}

void MapCalloutView::mousePressEvent(QMouseEvent* event)
{
    // An accepted press does not travel on to the parent widget, and its release comes here.
    event->accept();
}

void MapCalloutView::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the widget before the release is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void MapCalloutView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel outline on pixel centres.
    const QRectF bubble(0.5, 0.5, width() - 1, height() - PointerHeight - 1);
    QPainterPath path;
    path.addRoundedRect(bubble, mapcalloutview::Radius, mapcalloutview::Radius);
    QPainterPath pointer;
    const double middle = width() / 2.0;
    // The pointer starts one pixel inside the bubble so that united() merges both into one outline
    // without a line between them.
    pointer.moveTo(middle - PointerHeight, bubble.bottom() - 1);
    pointer.lineTo(middle, height() - 0.5);
    pointer.lineTo(middle + PointerHeight, bubble.bottom() - 1);
    pointer.closeSubpath();
    path = path.united(pointer);
    painter.setPen(QPen(QColor(0, 0, 0, 60), 1));
    painter.setBrush(Qt::white);
    painter.drawPath(path);
}

} // namespace platform
