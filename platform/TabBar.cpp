/*
 * Draws a row of tabs as child buttons that hold no look of their own: on each paint a button asks
 * the bar for its image, font and colour. A change of selection or tint therefore needs just a
 * repaint, while a change of items goes through rebuild(), which matches the buttons to the items
 * and lays them out. A tap does not move the selection; it emits itemTapped, and the listener
 * answers with setSelectedIndex().
 */
#include "platform/TabBar.h"

#include "platform/TabBarItem.h"
#include "platform/TextAttributes.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace platform {

namespace {
const QColor kUnselected(0x92, 0x92, 0x92);
constexpr int kImageBox = 30;

// Knows its tab by a fixed index. That holds because rebuild() adds and removes buttons at the end
// of the list only.
class TabBarButton : public QAbstractButton {
public:
    TabBarButton(TabBar* bar, int index)
        : QAbstractButton(bar)
        , m_bar(bar)
        , m_index(index)
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        const QImage indicator = m_bar->selectionIndicatorImage();
        if (m_index == m_bar->selectedIndex() && !indicator.isNull())
            p.drawTiledPixmap(rect(), QPixmap::fromImage(indicator));
        const QImage image = m_bar->renderedImageAt(m_index);
        const QFont titleFont = m_bar->titleFontAt(m_index);
        const QString title = QFontMetrics(titleFont).elidedText(text(), Qt::ElideRight, width() - 2);
        if (image.isNull()) {
            if (!title.isEmpty()) {
                p.setFont(titleFont);
                p.setPen(m_bar->titleColorAt(m_index));
                p.drawText(rect(), Qt::AlignCenter, title);
            }
        } else {
            // Layout works in points, so the pixel size is divided by the device pixel ratio: 60
            // pixels at ratio 2 count as 30.
            const TabBar::ItemLayout layout =
                TabBar::itemLayout(size(), image.deviceIndependentSize(), titleFont, title);
            p.drawImage(layout.image, image);
            if (!title.isEmpty()) {
                p.setFont(titleFont);
                p.setPen(m_bar->titleColorAt(m_index));
                p.drawText(layout.baseline, title);
            }
        }
        TabBarItem* item = m_bar->items().value(m_index);
        if (item && !item->badgeValue().isEmpty()) {
            QFont font = systemFont(11);
            const QFontMetrics fm(font);
            // The minimum width equals the height of 18, so with the corner radius of 9 a short
            // value sits in a circle; a text 20 points wide gives a pill of 30.
            const int w = qMax(18, fm.horizontalAdvance(item->badgeValue()) + 10);
            const QRectF badge(width() / 2.0 + 6, 1, w, 18);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xff, 0x3b, 0x30));
            p.drawRoundedRect(badge, 9, 9);
            p.setPen(Qt::white);
            p.setFont(font);
            p.drawText(badge, Qt::AlignCenter, item->badgeValue());
        }
    }

private:
    TabBar* m_bar;
    int m_index;
};

// Keeps the image's shape and replaces its colours: SourceIn paints the colour in proportion to
// the alpha already there, so transparent pixels stay transparent.
QImage tinted(const QImage& image, const QColor& color)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&result);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(result.rect(), color);
    p.end();
    // Keeps the result at the same size in points as the source image.
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}
} // namespace

TabBar::TabBar(QWidget* parent)
    : QWidget(parent)
{
    resize(375, barHeight);
    // The shared appearance supplies only title fonts and colours here, and these are read at
    // paint time, so a repaint is enough and no layout is needed.
    connect(TabBarItem::appearance(), &TabBarItem::changed, this, [this] {
        for (QAbstractButton* b : std::as_const(m_buttons))
            b->update();
    });
}

QSize TabBar::sizeHint() const
{
    return QSize(375, barHeight);
}

void TabBar::setItems(const QList<TabBarItem*>& items)
{
    // Old items are disconnected first; otherwise a dropped item would still trigger rebuild(),
    // and a kept one would trigger it twice.
    for (const QPointer<TabBarItem>& item : std::as_const(m_items)) {
        if (item)
            disconnect(item, nullptr, this, nullptr);
    }
    m_items.clear();
    for (TabBarItem* item : items) {
        m_items.append(item);
        if (item)
            connect(item, &TabBarItem::changed, this, &TabBar::rebuild);
    }
    // count() already refers to the new items: index 3 with two items left becomes 1, and with
    // none left becomes -1.
    if (m_selected >= count())
        m_selected = count() - 1;
    rebuild();
}

QList<TabBarItem*> TabBar::items() const
{
    // A deleted item stays in the list as a null entry, so positions keep matching the buttons.
    QList<TabBarItem*> list;
    for (const QPointer<TabBarItem>& item : m_items)
        list.append(item.data());
    return list;
}

TabBarItem* TabBar::selectedItem() const
{
    return (m_selected >= 0 && m_selected < count()) ? m_items[m_selected].data() : nullptr;
}

void TabBar::setSelectedIndex(int index)
{
    // -1 is accepted and means no selection; other indexes outside the items leave the selection
    // as it is.
    if (index < -1 || index >= count())
        return;
    m_selected = index;
    for (QAbstractButton* b : std::as_const(m_buttons))
        b->update();
}

void TabBar::setTintColor(const QColor& color)
{
    m_tint = color.isValid() ? color : QColor(0x00, 0x7a, 0xff);
    for (QAbstractButton* b : std::as_const(m_buttons))
        b->update();
}

void TabBar::setBarTintColor(const QColor& color)
{
    m_barTint = color.isValid() ? color : QColor(0xf8, 0xf8, 0xf8);
    update();
}

// A selected title without a selected-state colour goes straight to the tint and does not try the
// normal-state colours, unlike titleFontAt().
QColor TabBar::titleColorAt(int index) const
{
    TabBarItem* item = (index >= 0 && index < count()) ? m_items[index].data() : nullptr;
    const bool selected = index == m_selected;
    const TabBarItem* shared = TabBarItem::appearance();
    if (selected) {
        if (item && item->titleTextAttributes(ControlState::Selected).color.isValid())
            return item->titleTextAttributes(ControlState::Selected).color;
        if (shared->titleTextAttributes(ControlState::Selected).color.isValid())
            return shared->titleTextAttributes(ControlState::Selected).color;
        return m_tint;
    }
    if (item && item->titleTextAttributes(ControlState::Normal).color.isValid())
        return item->titleTextAttributes(ControlState::Normal).color;
    if (shared->titleTextAttributes(ControlState::Normal).color.isValid())
        return shared->titleTextAttributes(ControlState::Normal).color;
    return kUnselected;
}

// Collects the candidates in order of precedence and takes the first that has a font. For the
// selected tab the appearance's selected font comes before the item's own normal font, and the
// normal ones still serve as fallback.
QFont TabBar::titleFontAt(int index) const
{
    TabBarItem* item = (index >= 0 && index < count()) ? m_items[index].data() : nullptr;
    const TabBarItem* shared = TabBarItem::appearance();
    QList<TextAttributes> order;
    if (index == m_selected) {
        if (item)
            order << item->titleTextAttributes(ControlState::Selected);
        order << shared->titleTextAttributes(ControlState::Selected);
    }
    if (item)
        order << item->titleTextAttributes(ControlState::Normal);
    order << shared->titleTextAttributes(ControlState::Normal);
    for (const TextAttributes& a : order) {
        if (a.font)
            return *a.font;
    }
    return systemFont(10);
}

// Gives a null image when the item is gone or has none; the button then centres its title in the
// whole area.
QImage TabBar::renderedImageAt(int index) const
{
    TabBarItem* item = (index >= 0 && index < count()) ? m_items[index].data() : nullptr;
    if (!item)
        return {};
    const bool selected = index == m_selected;
    const QImage image = selected ? item->selectedImage() : item->image();
    if (image.isNull() || item->isRenderingOriginal())
        return image;
    return tinted(image, selected ? m_tint : kUnselected);
}

QAbstractButton* TabBar::buttonAt(int index) const
{
    return m_buttons.value(index);
}

// Reuses existing buttons and changes their number only at the end, then refreshes the texts. It
// also runs for a change in a single item.
void TabBar::rebuild()
{
    while (m_buttons.size() > m_items.size())
        delete m_buttons.takeLast();
    while (m_buttons.size() < m_items.size()) {
        const int index = int(m_buttons.size());
        auto* button = new TabBarButton(this, index);
        connect(button, &QAbstractButton::clicked, this, [this, index] { emit itemTapped(index); });
        // A child added to a parent that is already visible stays hidden until it is shown.
        button->show();
        m_buttons.append(button);
    }
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setText(m_items[i] ? m_items[i]->title() : QString());
        m_buttons[i]->update();
    }
    layoutButtons();
}

void TabBar::layoutButtons()
{
    const int n = int(m_buttons.size());
    if (n == 0)
        return;
    for (int i = 0; i < n; ++i) {
        // Both edges are computed from the full width, so rounding leaves no gaps: 375 points for
        // 4 tabs give edges 0, 93, 187, 281 and 375.
        const int x0 = width() * i / n;
        const int x1 = width() * (i + 1) / n;
        m_buttons[i]->setGeometry(x0, 0, x1 - x0, height());
    }
}

void TabBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void TabBar::setSelectionIndicatorImage(const QImage& image)
{
    m_selectionIndicator = image;
    for (QAbstractButton* button : std::as_const(m_buttons))
        button->update();
}

// Works upwards from the bottom edge. With a height of 49 and a character reaching from 10 above
// the baseline to 1 below, the baseline is 49 - 3 - 1 = 45, the glyphs start at 35, the image must
// end at 33, and the box from 4 down is 29 high. Without a title the image may reach 46, so the
// box is the full 30.
TabBar::ItemLayout TabBar::itemLayout(const QSize& button, const QSizeF& image, const QFont& font, const QString& title)
{
    ItemLayout layout;
    double imageBottom = button.height() - 3;
    if (!title.isEmpty()) {
        // Every title stands on the same line: the height of a full Chinese character.
        const QFontMetricsF metrics(font);
        const QRectF character = metrics.tightBoundingRect(QStringLiteral("中"));
        const double advance = metrics.horizontalAdvance(title);
        layout.baseline = QPointF((button.width() - advance) / 2.0, button.height() - 3 - character.bottom());
        layout.titleGlyphs = QRectF(layout.baseline.x(), layout.baseline.y() + character.top(), advance, character.height());
        imageBottom = layout.titleGlyphs.top() - 2;
    }
    const double top = 4;
    const double box = std::min<double>(kImageBox, imageBottom - top);
    QSizeF s = image;
    // Images are only ever scaled down; a smaller one keeps its size and is centred in the box.
    if (s.width() > box || s.height() > box)
        s.scale(box, box, Qt::KeepAspectRatio);
    layout.image = QRectF((button.width() - s.width()) / 2.0, top + (box - s.height()) / 2.0, s.width(), s.height());
    return layout;
}

void TabBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_barTint);
    p.setPen(QColor(0xb2, 0xb2, 0xb2));
    p.drawLine(0, 0, width(), 0);
}

} // namespace platform
