/*
 * Draws a bar with a title, a back button and buttons at both sides, taken from the last two of a
 * list of navigation items. A change of items or looks ends in rebuild(), which replaces the
 * widgets, then layoutContent() places them; a resize only lays out again. Looks are resolved when
 * used: the bar's own appearance first, then the shared one, then built-in defaults. Buttons made
 * here belong to the bar, while custom views and title views are borrowed from their items, and
 * m_ownedButtons tells the two apart.
 */
#include "platform/NavigationBar.h"

#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/NavigationItem.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace platform {

namespace {
constexpr int kMargin = 8;
constexpr int kSpacing = 8;
const QColor kDefaultBarColor(0xf8, 0xf8, 0xf8);
const QColor kDefaultTint(0x00, 0x7a, 0xff);
const QColor kHairline(0xb2, 0xb2, 0xb2);

// Bars enter in their constructor and leave in their destructor, so appearanceChanged() can reach
// them.
QList<QPointer<NavigationBar>>& allBars()
{
    static QList<QPointer<NavigationBar>> bars;
    return bars;
}

// A size set explicitly on the widget wins over its hint, unless it is empty: a view resized to 0
// by 30 gets its hint. The result is capped at 400 by barHeight, so a 500 wide view is placed 400
// wide.
QSize itemWidgetSize(QWidget* widget)
{
    QSize size = widget->testAttribute(Qt::WA_Resized) ? widget->size() : widget->sizeHint();
    // Raises a hint of -1 by -1, which a plain QWidget gives, to zero.
    if (!size.isValid() || size.isEmpty())
        size = widget->sizeHint().expandedTo(QSize(0, 0));
    return size.boundedTo(QSize(400, NavigationBar::barHeight));
}
} // namespace

// Bars already built take up a change made through this reference fully only when rebuilt, so call
// appearanceChanged() after it.
NavigationBarAppearance& NavigationBar::appearance()
{
    static NavigationBarAppearance shared;
    return shared;
}

void NavigationBar::appearanceChanged()
{
    for (const QPointer<NavigationBar>& bar : std::as_const(allBars())) {
        if (bar)
            bar->rebuild();
    }
}

NavigationBar::NavigationBar(QWidget* parent)
    : QWidget(parent)
{
    allBars().append(this);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setTextFormat(Qt::PlainText);
    // One back button serves for the bar's whole life, shown or hidden by rebuild(), and so stays
    // out of m_ownedButtons.
    m_backButton = new Button(this);
    m_backButton->setObjectName(QStringLiteral("navigationBackButton"));
    m_backButton->hide();
    connect(m_backButton, &QAbstractButton::clicked, this, &NavigationBar::backTapped);
    resize(375, barHeight);
    rebuild();
}

NavigationBar::~NavigationBar()
{
    allBars().removeAll(QPointer<NavigationBar>(this));
    allBars().removeAll(QPointer<NavigationBar>());
    // Custom views and title views belong to their items; give them back unparented.
    for (QWidget* w : std::as_const(m_leftWidgets) + m_rightWidgets) {
        if (!m_ownedButtons.contains(w)) {
            w->hide();
            w->setParent(nullptr);
        }
    }
    if (m_shownTitleView) {
        m_shownTitleView->hide();
        m_shownTitleView->setParent(nullptr);
    }
}

QSize NavigationBar::sizeHint() const
{
    return QSize(375, barHeight);
}

void NavigationBar::setBarAppearance(const NavigationBarAppearance& appearance)
{
    m_own = appearance;
    rebuild();
}

void NavigationBar::setBarTintColor(const QColor& color)
{
    m_own.barTintColor = color;
    rebuild();
}

void NavigationBar::setBackgroundImage(const QImage& image)
{
    m_own.backgroundImage = image;
    rebuild();
}

void NavigationBar::setTitleTextAttributes(const TextAttributes& attributes)
{
    m_own.titleTextAttributes = attributes;
    rebuild();
}

void NavigationBar::setTintColor(const QColor& color)
{
    m_own.tintColor = color;
    rebuild();
}

void NavigationBar::setBackIndicatorImage(const QImage& image, const QImage& highlighted)
{
    // Both are set together because rebuild() takes the highlighted image from the appearance that
    // gave the normal one.
    m_own.backIndicatorImage = image;
    m_own.backIndicatorHighlightedImage = highlighted;
    rebuild();
}

QColor NavigationBar::effectiveBackgroundColor() const
{
    const NavigationBarAppearance& shared = appearance();
    for (const QColor& c : {m_own.barTintColor, m_own.backgroundColor, shared.barTintColor, shared.backgroundColor}) {
        if (c.isValid())
            return c;
    }
    return kDefaultBarColor;
}

QImage NavigationBar::effectiveBackgroundImage() const
{
    return m_own.backgroundImage.isNull() ? appearance().backgroundImage : m_own.backgroundImage;
}

QFont NavigationBar::effectiveTitleFont() const
{
    const TextAttributes a = m_own.titleTextAttributes.orElse(appearance().titleTextAttributes);
    return a.font ? *a.font : systemFont(17, true);
}

QColor NavigationBar::effectiveTitleColor() const
{
    const TextAttributes a = m_own.titleTextAttributes.orElse(appearance().titleTextAttributes);
    return a.color.isValid() ? a.color : QColor(Qt::black);
}

QColor NavigationBar::effectiveItemTitleColor(bool highlighted) const
{
    const NavigationBarAppearance& shared = appearance();
    if (highlighted) {
        if (m_own.barButtonHighlightedTitleColor.isValid())
            return m_own.barButtonHighlightedTitleColor;
        if (shared.barButtonHighlightedTitleColor.isValid())
            return shared.barButtonHighlightedTitleColor;
        // Without a highlighted colour, own or shared, the normal colour is used at alpha 110 of
        // 255: the default tint gives 0, 122, 255 at 110. The inner call passes false, so it goes
        // one level deep.
        QColor dimmed = effectiveItemTitleColor(false);
        dimmed.setAlpha(110);
        return dimmed;
    }
    for (const QColor& c : {m_own.barButtonTitleColor, shared.barButtonTitleColor, m_own.tintColor, shared.tintColor}) {
        if (c.isValid())
            return c;
    }
    return kDefaultTint;
}

void NavigationBar::setItems(const QList<NavigationItem*>& items)
{
    for (const QPointer<NavigationItem>& item : std::as_const(m_items)) {
        // Without this an item present in both lists would be connected twice and rebuild the bar
        // twice per change.
        if (item)
            disconnect(item, nullptr, this, nullptr);
    }
    m_items.clear();
    for (NavigationItem* item : items) {
        if (!item)
            continue;
        m_items.append(item);
    }
    // Only the top item and the one below it (its back item) show anything.
    const int n = int(m_items.size());
    // With three items the loop runs over 1 and 2, with one item over 0 alone.
    for (int i = qMax(0, n - 2); i < n; ++i) {
        connect(m_items[i].data(), &NavigationItem::changed, this, &NavigationBar::rebuild);
    }
    rebuild();
}

// Leaves out items destroyed meanwhile, so topItem() and backItem() look at living items only.
QList<NavigationItem*> NavigationBar::items() const
{
    QList<NavigationItem*> list;
    for (const QPointer<NavigationItem>& item : m_items) {
        if (item)
            list.append(item);
    }
    return list;
}

NavigationItem* NavigationBar::topItem() const
{
    const QList<NavigationItem*> list = items();
    return list.isEmpty() ? nullptr : list.last();
}

NavigationItem* NavigationBar::backItem() const
{
    const QList<NavigationItem*> list = items();
    return list.size() < 2 ? nullptr : list.at(list.size() - 2);
}

QString NavigationBar::displayedTitle() const
{
    // isVisibleTo() ignores whether the bar itself is on screen. The text may be the shortened one
    // from layoutContent().
    return m_titleLabel->isVisibleTo(this) ? m_titleLabel->text() : QString();
}

bool NavigationBar::isBackButtonShown() const
{
    return m_backButton->isVisibleTo(this);
}

// Gives the item's custom view, adopted as a child, or a new button added to m_ownedButtons. The
// caller shows it: setParent() leaves a widget hidden.
QWidget* NavigationBar::widgetForItem(BarButtonItem* item)
{
    if (QWidget* custom = item->customView()) {
        if (custom->parentWidget() != this)
            custom->setParent(this);
        // A disabled item's own view takes no touches either.
        custom->setEnabled(item->isEnabled());
        // A button that names no title colour shows its title in the bar's tint, as a system
        // button does (the default white would vanish on the light bar).
        if (auto* button = qobject_cast<Button*>(custom); button && !button->hasTitleColor(ControlState::Normal)) {
            button->setTitleColor(effectiveItemTitleColor(false));
            if (!button->hasTitleColor(ControlState::Highlighted))
                button->setTitleColor(effectiveItemTitleColor(true), ControlState::Highlighted);
        }
        return custom;
    }
    auto* button = new Button(this);
    button->setTitle(item->title());
    button->setTitleFont(systemFont(16));
    const QColor color = item->tintColor().isValid() ? item->tintColor() : effectiveItemTitleColor(false);
    button->setTitleColor(color);
    button->setTitleColor(item->tintColor().isValid() ? QColor(color.red(), color.green(), color.blue(), 110)
                                                      : effectiveItemTitleColor(true),
                          ControlState::Highlighted);
    button->setTitleColor(QColor(0xaa, 0xaa, 0xaa), ControlState::Disabled);
    button->setImage(item->image());
    if (!item->highlightedImage().isNull())
        button->setImage(item->highlightedImage(), ControlState::Highlighted);
    button->setEnabled(item->isEnabled());
    // The item may be destroyed while its button is still there.
    QPointer<BarButtonItem> guard(item);
    connect(button, &QAbstractButton::clicked, this, [guard] {
        if (guard)
            guard->trigger();
    });
    const QSize hint = button->sizeHint();
    // A hint of 20 gives 30 wide, a hint of 50 gives 54.
    button->resize(qMax(hint.width() + 4, 30), barHeight);
    m_ownedButtons.append(button);
    return button;
}

// Runs in a fixed order: take down, title, side widgets, back button, layout. Old buttons go by
// deleteLater(), since a click on one may trigger the change that leads here and its signal must
// be able to finish.
void NavigationBar::rebuild()
{
    // Take down what is shown.
    for (QWidget* w : std::as_const(m_ownedButtons))
        w->deleteLater();
    // Custom views are only hidden, as they are not the bar's to delete and may be shown again
    // below.
    for (QWidget* w : std::as_const(m_leftWidgets) + m_rightWidgets) {
        if (!m_ownedButtons.contains(w))
            w->hide();
    }
    for (QWidget* w : std::as_const(m_ownedButtons))
        w->hide();
    m_ownedButtons.clear();
    m_leftWidgets.clear();
    m_rightWidgets.clear();
    if (m_shownTitleView)
        m_shownTitleView->hide();
    m_shownTitleView = nullptr;

    NavigationItem* top = topItem();
    NavigationItem* below = backItem();

    // Title.
    m_titleLabel->setFont(effectiveTitleFont());
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, effectiveTitleColor());
    m_titleLabel->setPalette(palette);
    if (top && top->titleView()) {
        m_titleLabel->hide();
        m_shownTitleView = top->titleView();
        if (m_shownTitleView->parentWidget() != this)
            m_shownTitleView->setParent(this);
        m_shownTitleView->show();
    } else {
        // Puts the full title back where layoutContent() may have shortened it.
        m_titleLabel->setText(top ? top->title() : QString());
        m_titleLabel->setVisible(top != nullptr);
    }

    // Left side: the items, or the back button.
    if (top) {
        for (BarButtonItem* item : top->leftBarButtonItems())
            m_leftWidgets.append(widgetForItem(item));
        for (BarButtonItem* item : top->rightBarButtonItems())
            m_rightWidgets.append(widgetForItem(item));
    }
    // Tested after the left items are built, since a left item displaces the back button.
    const bool showBack = top && below && m_leftWidgets.isEmpty() && !top->hidesBackButton();
    if (showBack) {
        const NavigationBarAppearance& shared = appearance();
        const QImage indicator =
            !m_own.backIndicatorImage.isNull() ? m_own.backIndicatorImage : shared.backIndicatorImage;
        const QImage indicatorHighlighted = !m_own.backIndicatorImage.isNull() ? m_own.backIndicatorHighlightedImage
                                                                               : shared.backIndicatorHighlightedImage;
        // The item below describes the button that leads back to it; its image, if present,
        // replaces the indicator along with the highlighted one.
        BarButtonItem* backItem = below->backBarButtonItem();
        QImage image = backItem && !backItem->image().isNull() ? backItem->image() : indicator;
        QImage highlighted =
            backItem && !backItem->image().isNull() ? backItem->highlightedImage() : indicatorHighlighted;
        QString title;
        // The fixed text appears only when there is neither a title nor an image, so the button is
        // not blank.
        if (backItem && !backItem->title().isEmpty())
            title = backItem->title();
        else if (image.isNull())
            title = QStringLiteral("返回");
        m_backButton->setTitle(title);
        m_backButton->setTitleFont(systemFont(16));
        m_backButton->setTitleColor(effectiveItemTitleColor(false));
        m_backButton->setTitleColor(effectiveItemTitleColor(true), ControlState::Highlighted);
        m_backButton->setImage(image);
        m_backButton->setImage(highlighted.isNull() ? image : highlighted, ControlState::Highlighted);
        const QSize hint = m_backButton->sizeHint();
        m_backButton->resize(qMax(hint.width() + 4, 34), barHeight);
        m_backButton->show();
    } else {
        m_backButton->hide();
    }
    // Needed for new children and reparented views, which start hidden.
    for (QWidget* w : std::as_const(m_leftWidgets) + m_rightWidgets)
        w->show();
    // Comes after the visibility is settled, because layoutContent() reserves room for the back
    // button only when it is visible.
    layoutContent();
    update();
    emit appearanceUpdated();
}

// Places the left side, the right side, then the title in what remains. In a bar 375 wide, a 60
// wide back button moves left from 8 to 76, and a 40 wide right item moves right from 367 to 319.
// The wider side takes 76, so a title up to 223 wide is centred on the bar; one of 230 goes into
// the 243 between the sides, at x 82.
void NavigationBar::layoutContent()
{
    const int w = width();
    const int h = height();
    int left = kMargin;
    auto place = [h](QWidget* widget, int x) {
        const QSize s = itemWidgetSize(widget);
        widget->setGeometry(x, (h - s.height()) / 2, s.width(), s.height());
        return s.width();
    };
    if (m_backButton->isVisibleTo(this))
        left += place(m_backButton, left) + kSpacing;
    for (QWidget* widget : std::as_const(m_leftWidgets))
        left += place(widget, left) + kSpacing;
    // Works inwards from the edge, so the first right item is the outermost.
    int right = w - kMargin;
    for (QWidget* widget : std::as_const(m_rightWidgets)) {
        const QSize s = itemWidgetSize(widget);
        right -= s.width();
        widget->setGeometry(right, (h - s.height()) / 2, s.width(), s.height());
        right -= kSpacing;
    }
    // The title is centred on the bar when it fits between the sides, else between them.
    const int sideRoom = qMax(left, w - right);
    QWidget* title = m_shownTitleView ? m_shownTitleView.data() : static_cast<QWidget*>(m_titleLabel);
    QSize s = m_shownTitleView
        ? itemWidgetSize(m_shownTitleView)
        : QSize(QFontMetrics(m_titleLabel->font()).horizontalAdvance(m_titleLabel->text()) + 4, h);
    if (s.width() <= w - 2 * sideRoom) {
        title->setGeometry((w - s.width()) / 2, (h - s.height()) / 2, s.width(), s.height());
    } else {
        // Zero when the sides meet or overlap, which leaves the title no width.
        const int room = qMax(0, right - left);
        s.setWidth(qMin(s.width(), room));
        title->setGeometry(left + (room - s.width()) / 2, (h - s.height()) / 2, s.width(), s.height());
        if (!m_shownTitleView) {
            const QFontMetrics fm(m_titleLabel->font());
            // Cut from the item's title and not the label's text, which may already be shortened.
            m_titleLabel->setText(fm.elidedText(topItem() ? topItem()->title() : QString(), Qt::ElideRight, s.width()));
        }
    }
}

void NavigationBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void NavigationBar::paintBackground(QPainter& painter, const QRect& rect) const
{
    const QImage image = effectiveBackgroundImage();
    if (!image.isNull())
        painter.drawImage(rect, image);
    else
        painter.fillRect(rect, effectiveBackgroundColor());
}

void NavigationBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintBackground(p, rect());
    // The hairline on the last pixel row belongs to the plain colour; a background image is left
    // without it.
    if (effectiveBackgroundImage().isNull()) {
        p.setPen(kHairline);
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
}

} // namespace platform
