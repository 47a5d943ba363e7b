#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

class QAbstractButton;

namespace platform {

class TabBarItem;

// The tab bar, 49 points high: one button per item, side by side in equal widths, each with
// the item's image above its title. The selected button shows the selected image. Images of
// items with the "original" rendering are drawn in their own colours; others are tinted
// with the tint colour when selected and grey ("#929292") otherwise. The selected title has
// the colour of the item's selected-state attributes, else the item appearance's, else the
// tint colour; other titles the normal-state attributes (item, then appearance, then grey,
// 10 points). Each button is a QAbstractButton whose text() is the item's title.
class TabBar : public QWidget {
    Q_OBJECT
public:
    explicit TabBar(QWidget* parent = nullptr);

    static constexpr int barHeight = 49;

    void setItems(const QList<TabBarItem*>& items);
    QList<TabBarItem*> items() const;
    int count() const { return int(m_items.size()); }

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    TabBarItem* selectedItem() const;

    // Default "#007aff".
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor& color);
    // Background colour; default "#f8f8f8".
    QColor barTintColor() const { return m_barTint; }
    void setBarTintColor(const QColor& color);

    // Drawn behind the selected button, tiled over its area; none unless set.
    QImage selectionIndicatorImage() const { return m_selectionIndicator; }
    void setSelectionIndicatorImage(const QImage& image);

    // What the button at index draws now.
    QColor titleColorAt(int index) const;
    QFont titleFontAt(int index) const;
    QImage renderedImageAt(int index) const;
    QAbstractButton* buttonAt(int index) const;

    // Where a button of that size draws its image (at most 30 points, centred above the title)
    // and its title's baseline: the title's glyphs end 3 points above the bottom and the image
    // keeps clear of them, whatever the font's line height.
    struct ItemLayout {
        QRectF image;
        QPointF baseline;
        QRectF titleGlyphs;
    };
    static ItemLayout itemLayout(const QSize& button, const QSizeF& image, const QFont& font, const QString& title);

    QSize sizeHint() const override;

signals:
    void itemTapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void layoutButtons();

    QList<QPointer<TabBarItem>> m_items;
    QList<QAbstractButton*> m_buttons;
    int m_selected = -1;
    QColor m_tint = QColor(0x00, 0x7a, 0xff);
    QColor m_barTint = QColor(0xf8, 0xf8, 0xf8);
    QImage m_selectionIndicator;
};

} // namespace platform
