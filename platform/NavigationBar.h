#pragma once

#include "platform/TextAttributes.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace platform {

class BarButtonItem;
class Button;
class NavigationItem;

// The look of navigation bars. Unset values (invalid colour, null image, empty attributes)
// fall back: a bar's own value, then the process-wide NavigationBar::appearance(), then the
// defaults (light grey bar "#f8f8f8" with a hairline, black bold 17 title, "#007aff" items).
struct NavigationBarAppearance {
    QColor barTintColor; // the bar's background colour (as the phone's bar tint)
    QColor backgroundColor; // drawn when no bar tint is set
    QImage backgroundImage; // drawn over the whole bar and the status area when set
    TextAttributes titleTextAttributes;
    QColor tintColor; // colour of bar button titles and template images
    QColor barButtonTitleColor; // bar button titles, normal state (wins over tintColor)
    QColor barButtonHighlightedTitleColor;
    QImage backIndicatorImage; // when set the back button shows this image instead of "返回"
    QImage backIndicatorHighlightedImage;
};

// A navigation bar, 44 points high (its controller places it below the 20-point status area
// and paints that area like the bar). It shows the top item's title view or title in the
// middle, its left and right items, and a back button when the top item has no left item,
// does not hide the back button, and there is an item below it: the image of the back
// indicator, else the title of the item below's back item, else "返回". backTapped() asks
// the controller to pop.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget* parent = nullptr);
    ~NavigationBar() override;

    static constexpr int barHeight = 44;

    // The process-wide appearance; call NavigationBar::appearanceChanged() after editing it
    // when bars already exist (bars made later read it anyway).
    static NavigationBarAppearance& appearance();
    static void appearanceChanged();

    // This bar's own appearance values.
    NavigationBarAppearance barAppearance() const { return m_own; }
    void setBarAppearance(const NavigationBarAppearance& appearance);
    void setBarTintColor(const QColor& color);
    void setBackgroundImage(const QImage& image);
    void setTitleTextAttributes(const TextAttributes& attributes);
    void setTintColor(const QColor& color);
    void setBackIndicatorImage(const QImage& image, const QImage& highlighted = {});

    // Effective values (own, else process-wide, else default).
    QColor effectiveBackgroundColor() const;
    QImage effectiveBackgroundImage() const;
    QFont effectiveTitleFont() const;
    QColor effectiveTitleColor() const;
    QColor effectiveItemTitleColor(bool highlighted = false) const;

    // The stack of items, bottom first; the last one is shown.
    void setItems(const QList<NavigationItem*>& items);
    QList<NavigationItem*> items() const;
    NavigationItem* topItem() const;
    NavigationItem* backItem() const;

    // What is shown now (for the controller and tests).
    QString displayedTitle() const;
    Button* backButton() const { return m_backButton; }
    bool isBackButtonShown() const;
    QList<QWidget*> leftItemWidgets() const { return m_leftWidgets; }
    QList<QWidget*> rightItemWidgets() const { return m_rightWidgets; }

    // Paints the bar's background into a rectangle of another widget (the status area).
    void paintBackground(QPainter& painter, const QRect& rect) const;

    QSize sizeHint() const override;

signals:
    void backTapped();
    void appearanceUpdated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void layoutContent();
    QWidget* widgetForItem(BarButtonItem* item);

    NavigationBarAppearance m_own;
    QList<QPointer<NavigationItem>> m_items;
    QLabel* m_titleLabel = nullptr;
    QPointer<QWidget> m_shownTitleView;
    Button* m_backButton = nullptr;
    QList<QWidget*> m_leftWidgets;
    QList<QWidget*> m_rightWidgets;
    QList<QWidget*> m_ownedButtons;
    bool m_rebuildPending = false;
};

} // namespace platform
