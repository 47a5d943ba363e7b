/*
 * Draws a button from values kept per state and filters its input while a send is under way.
 * currentState() is the hub: painting, the size hint and the layout read title, image and colours
 * through it, so whatever changes the state must also trigger a repaint. Layout runs in two steps,
 * first placing image and title side by side, then shifting each by its insets. Mouse and
 * space-bar events reach QAbstractButton through the send gate, with m_pressSent linking a press
 * to its release.
 */
#include "platform/Button.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace platform {

Button::Button(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // The drawn state depends on isSending(), so the button repaints when a send starts or ends.
    connect(&m_sendGate, &SendGate::sendingChanged, this, qOverload<>(&QWidget::update));
}

template <typename T>
T Button::lookup(const QHash<ControlState, T>& map, ControlState state)
{
    // A stored value counts even when it is empty: a null image set for Highlighted hides the
    // normal image instead of falling back to it. Without a normal value either, the result is a
    // default-constructed one.
    const auto it = map.constFind(state);
    if (it != map.constEnd())
        return it.value();
    return map.value(ControlState::Normal);
}

void Button::setTitle(const QString& title, ControlState state)
{
    m_titles.insert(state, title);
    // Only the normal title becomes text(), so QAbstractButton's own text does not change with the
    // state.
    if (state == ControlState::Normal)
        setText(title);
    updateGeometry();
    update();
}

QString Button::title(ControlState state) const
{
    return lookup(m_titles, state);
}

void Button::setTitleColor(const QColor& color, ControlState state)
{
    m_titleColors.insert(state, color);
    update();
}

QColor Button::titleColor(ControlState state) const
{
    const QColor color = lookup(m_titleColors, state);
    // An invalid colour, whether unset or stored, ends in the default: grey when disabled, white
    // otherwise.
    if (color.isValid())
        return color;
    return state == ControlState::Disabled ? QColor(0x99, 0x99, 0x99) : QColor(Qt::white);
}

void Button::setImage(const QImage& image, ControlState state)
{
    m_images.insert(state, image);
    updateGeometry();
    update();
}

QImage Button::image(ControlState state) const
{
    return lookup(m_images, state);
}

void Button::setBackgroundImage(const QImage& image, ControlState state)
{
    m_backgrounds.insert(state, image);
    update();
}

QImage Button::backgroundImage(ControlState state) const
{
    return lookup(m_backgrounds, state);
}

void Button::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

ControlState Button::currentState() const
{
    // Order decides when several conditions hold: a selected button that is pressed shows
    // Highlighted, and one that is sending shows Disabled even though isEnabled() stays true.
    if (!isEnabled() || isSending())
        return ControlState::Disabled;
    if (isDown())
        return ControlState::Highlighted;
    if (m_selected)
        return ControlState::Selected;
    return ControlState::Normal;
}

// Widths add up and the taller part sets the height: a 20x20 image beside a title 50 wide and 16
// high gives 70x20. Insets are not counted, and the background image gives the size only when
// there is neither image nor title.
QSize Button::sizeHint() const
{
    const QString t = currentTitle();
    const QImage img = currentImage();
    int w = 0;
    int h = 0;
    if (!img.isNull()) {
        const QSizeF s = img.deviceIndependentSize();
        w += qCeil(s.width());
        h = qCeil(s.height());
    }
    if (!t.isEmpty()) {
        const QFontMetrics fm(font());
        w += fm.horizontalAdvance(t);
        h = qMax(h, fm.height());
    }
    if (w == 0 && h == 0) {
        const QImage bg = currentBackgroundImage();
        if (!bg.isNull())
            return bg.deviceIndependentSize().toSize();
    }
    return QSize(w, h);
}

void Button::setImageEdgeInsets(const EdgeInsets& insets)
{
    m_imageInsets = insets;
    update();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets)
{
    m_titleInsets = insets;
    update();
}

void Button::setTitleShadowColor(const QColor& color)
{
    m_titleShadowColor = color;
    update();
}

void Button::setTitleShadowOffset(const QPointF& offset)
{
    m_titleShadowOffset = offset;
    update();
}

QSizeF Button::drawnImageSize(const QSizeF& room) const
{
    const QImage img = currentImage();
    if (img.isNull())
        return {};
    QSizeF size = img.deviceIndependentSize();
    // An image larger than its place shrinks to fit, keeping its proportions.
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room.expandedTo(QSizeF(0, 0)), Qt::KeepAspectRatio);
    return size;
}

void Button::placesForContentRect(const QRectF& contentRect, QRectF* image, QRectF* title) const
{
    const QSizeF imgSize = drawnImageSize(contentRect.size());
    const QString t = currentTitle();
    // The image takes its width first and the title gets at most what is left, never less than
    // zero; paintEvent() elides text that does not fit.
    const qreal textWidth = t.isEmpty() ? 0
                                        : qMin<qreal>(QFontMetricsF(font()).horizontalAdvance(t),
                                                      qMax<qreal>(0, contentRect.width() - imgSize.width()));
    // In a content 100 wide, an image of 20 and a title of 40 start at (100 - 60) / 2 = 20, so the
    // image spans 20 to 40 and the title 40 to 80.
    qreal x = contentRect.x() + (contentRect.width() - imgSize.width() - textWidth) / 2.0;
    if (m_alignment == ContentHorizontalAlignment::Left)
        x = contentRect.x();
    else if (m_alignment == ContentHorizontalAlignment::Right)
        x = contentRect.right() - imgSize.width() - textWidth;
    *image =
        QRectF(x, contentRect.y() + (contentRect.height() - imgSize.height()) / 2.0, imgSize.width(), imgSize.height());
    *title = QRectF(x + imgSize.width(), contentRect.y(), textWidth, contentRect.height());
}

namespace {
QRectF insetButtonRect(const QRectF& rect, const EdgeInsets& insets)
{
    return rect.adjusted(insets.left, insets.top, -insets.right, -insets.bottom);
}
} // namespace

QRectF Button::imageRectForContentRect(const QRectF& contentRect) const
{
    QRectF image;
    QRectF title;
    placesForContentRect(contentRect, &image, &title);
    const QRectF place = insetButtonRect(image, m_imageInsets);
    const QSizeF size = image.size();
    // Vertically the image is centred in its inset place whatever the alignment, so a top inset of
    // 10 moves it down by 5.
    const qreal y = place.center().y() - size.height() / 2;
    if (m_alignment == ContentHorizontalAlignment::Left)
        return QRectF(QPointF(place.x(), y), size);
    if (m_alignment == ContentHorizontalAlignment::Right)
        return QRectF(QPointF(place.right() - size.width(), y), size);
    return QRectF(place.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// The title keeps its width and is only shifted. Centred, a title spanning 40 to 80 with a left
// inset of 10 has the place 50 to 80, whose centre 65 makes it start at 45, a move of 5; aligned
// left, it moves by the full 10.
QRectF Button::titleRectForContentRect(const QRectF& contentRect) const
{
    QRectF image;
    QRectF title;
    placesForContentRect(contentRect, &image, &title);
    const QRectF place = insetButtonRect(title, m_titleInsets);
    if (m_alignment == ContentHorizontalAlignment::Left)
        return QRectF(place.x(), place.y(), title.width(), place.height());
    if (m_alignment == ContentHorizontalAlignment::Right)
        return QRectF(place.right() - title.width(), place.y(), title.width(), place.height());
    return QRectF(place.center().x() - title.width() / 2, place.y(), title.width(), place.height());
}

void Button::setContentHorizontalAlignment(ContentHorizontalAlignment alignment)
{
    m_alignment = alignment;
    update();
}

void Button::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void Button::setCornerRadius(double radius)
{
    // A negative radius becomes 0, which paintEvent() takes as no rounding and no clip.
    m_cornerRadius = std::max(0.0, radius);
    update();
}

void Button::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    // The clip is set before anything is drawn, so it rounds the background, the image and the
    // title alike.
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
        p.setClipPath(clip);
    }
    if (m_backgroundColor.isValid())
        p.fillRect(rect(), m_backgroundColor);
    const QImage bg = currentBackgroundImage();
    if (!bg.isNull())
        p.drawImage(rect(), bg);

    const QRectF content(rect());
    const QImage img = currentImage();
    if (!img.isNull()) {
        const QRectF area = imageRectForContentRect(content);
        // The size is worked out again because an overridden imageRectForContentRect() may return
        // a rectangle of another size than the image.
        const QSizeF size = drawnImageSize(area.size());
        p.drawImage(QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size), img);
    }
    // The shadow goes first so that the title covers it.
    if (m_titleShadowColor.isValid() && !currentTitle().isEmpty()) {
        const QRectF shadow = titleRectForContentRect(content).translated(m_titleShadowOffset);
        p.setPen(m_titleShadowColor);
        p.setFont(font());
        p.drawText(shadow, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(font()).elidedText(currentTitle(), Qt::ElideRight, shadow.width()));
    }
    const QString t = currentTitle();
    if (!t.isEmpty()) {
        const QRectF area = titleRectForContentRect(content);
        p.setPen(currentTitleColor());
        p.setFont(font());
        p.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(font()).elidedText(t, Qt::ElideRight, area.width()));
    }
    if (m_borderWidth > 0 && m_borderColor.isValid()) {
        // The border is drawn without the clip and moved in by half its width, so a 2-wide line
        // covers the outermost 2 units instead of being cut in half at the edge.
        p.setClipping(false);
        p.setPen(QPen(m_borderColor, m_borderWidth));
        p.setBrush(Qt::NoBrush);
        const double inset = m_borderWidth / 2;
        p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_cornerRadius, m_cornerRadius);
    }
}

void Button::setBorder(double width, const QColor& color)
{
    m_borderWidth = std::max(0.0, width);
    m_borderColor = color;
    update();
}

void Button::pressThroughGate(QEvent* event, const std::function<void()>& press)
{
    // Cleared before the early return, so a press ignored during a send cannot leave the mark of
    // an earlier tap for its release.
    m_pressSent = false;
    if (isSending()) {
        event->accept();
        return;
    }
    m_sendGate.pass(press);
    // Asked only after the press handlers ran: true here means that they started a send.
    m_pressSent = isSending();
}

void Button::releaseThroughGate(QEvent* event, const std::function<void()>& release)
{
    // What the press of the same tap sent takes in the release (its click) too.
    if (std::exchange(m_pressSent, false) && isSending()) {
        SendGate::Scope scope(m_sendGate.send());
        release();
        return;
    }
    if (!m_sendGate.pass(release)) {
        // A refused release does not reach QAbstractButton, so the button is let up here, without
        // a click; otherwise it would stay down.
        setDown(false);
        event->accept();
    }
}

void Button::mousePressEvent(QMouseEvent* event)
{
    pressThroughGate(event, [&] { QAbstractButton::mousePressEvent(event); });
}

void Button::mouseReleaseEvent(QMouseEvent* event)
{
    releaseThroughGate(event, [&] { QAbstractButton::mouseReleaseEvent(event); });
}

void Button::keyPressEvent(QKeyEvent* event)
{
    // Other keys, such as the arrows that move the focus, reach QAbstractButton even during a
    // send.
    if (event->isAutoRepeat() || event->key() != Qt::Key_Space) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    pressThroughGate(event, [&] { QAbstractButton::keyPressEvent(event); });
}

void Button::keyReleaseEvent(QKeyEvent* event)
{
    releaseThroughGate(event, [&] { QAbstractButton::keyReleaseEvent(event); });
}

void Button::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
    QAbstractButton::changeEvent(event);
}

} // namespace platform
