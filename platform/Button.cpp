#include "platform/Button.h"

#include <QEvent>
#include <QPainter>

namespace platform {

Button::Button(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

template <typename T>
T Button::lookup(const QHash<ControlState, T>& map, ControlState state)
{
    const auto it = map.constFind(state);
    if (it != map.constEnd())
        return it.value();
    return map.value(ControlState::Normal);
}

void Button::setTitle(const QString& title, ControlState state)
{
    m_titles.insert(state, title);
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
    if (!isEnabled())
        return ControlState::Disabled;
    if (isDown())
        return ControlState::Highlighted;
    if (m_selected)
        return ControlState::Selected;
    return ControlState::Normal;
}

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

void Button::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const QImage bg = currentBackgroundImage();
    if (!bg.isNull())
        p.drawImage(rect(), bg);

    const QString t = currentTitle();
    const QImage img = currentImage();
    QSizeF imgSize = img.isNull() ? QSizeF() : img.deviceIndependentSize();
    // An image larger than the button shrinks to fit, keeping its proportions.
    if (!img.isNull() && (imgSize.width() > width() || imgSize.height() > height()))
        imgSize.scale(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF area = QRectF(rect()).adjusted(m_titleInsets.left, m_titleInsets.top, -m_titleInsets.right,
                                                -m_titleInsets.bottom);
    const QFontMetrics fm(font());
    const int textWidth = t.isEmpty() ? 0 : qMin(fm.horizontalAdvance(t), qMax(0, int(area.width() - imgSize.width())));
    const qreal total = imgSize.width() + textWidth;
    qreal x = area.left() + (area.width() - total) / 2.0;
    if (!img.isNull()) {
        const QRectF target(x, area.top() + (area.height() - imgSize.height()) / 2.0, imgSize.width(), imgSize.height());
        p.drawImage(target, img);
        x += imgSize.width();
    }
    if (!t.isEmpty()) {
        p.setPen(currentTitleColor());
        p.setFont(font());
        const QRectF textRect(x, area.top(), textWidth, area.height());
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(t, Qt::ElideRight, textWidth));
    }
}

void Button::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
    QAbstractButton::changeEvent(event);
}

} // namespace platform
