#pragma once

#include "platform/ControlState.h"
#include "platform/EdgeInsets.h"
#include "platform/SendGate.h"

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QRectF>

namespace platform {

// The phone's button: per state (normal, highlighted, selected, disabled) a title, a title
// colour, an image and a background image; a state without its own value uses the normal
// one. The current state is disabled when not enabled, else highlighted while pressed, else
// selected when setSelected(true), else normal. The background image fills the button; the
// image and the title sit side by side, centred. Image and title insets move the edges of
// each one's place (a negative inset widens it) and the image or title is centred in what
// results, so a left image inset of -5 moves the image 2.5 points left. Subclasses may place
// the two themselves by overriding imageRectForContentRect() and titleRectForContentRect(); the
// image is drawn at its size (shrunk to fit) in the middle of its rectangle, the title from its
// rectangle's left, centred vertically. clicked() is the phone's touch-up-inside. text() is the
// normal title. A press and a click (mouse or key) pass through the button's SendGate: while what
// they sent is on its way, the button ignores presses and clicks and is drawn disabled.
class Button : public QAbstractButton {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);

    void setTitle(const QString& title, ControlState state = ControlState::Normal);
    QString title(ControlState state = ControlState::Normal) const;
    void setTitleColor(const QColor& color, ControlState state = ControlState::Normal);
    QColor titleColor(ControlState state = ControlState::Normal) const;
    // Whether a title colour was set for the state (else the default applies).
    bool hasTitleColor(ControlState state) const { return m_titleColors.contains(state); }
    void setImage(const QImage& image, ControlState state = ControlState::Normal);
    QImage image(ControlState state = ControlState::Normal) const;
    void setBackgroundImage(const QImage& image, ControlState state = ControlState::Normal);
    QImage backgroundImage(ControlState state = ControlState::Normal) const;

    // How image and title sit across the button: centred (the default), or from its left or
    // right edge, where an inset moves them by its whole width.
    enum class ContentHorizontalAlignment { Center, Left, Right };
    ContentHorizontalAlignment contentHorizontalAlignment() const { return m_alignment; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    // The view's own look under everything else: a background colour (none by default) and the
    // corner radius that rounds it and the background image.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    // A border of that width and colour along the rounded edge, over the content (none by default).
    double borderWidth() const { return m_borderWidth; }
    QColor borderColor() const { return m_borderColor; }
    void setBorder(double width, const QColor& color);

    // The title's font (the widget's font).
    void setTitleFont(const QFont& font)
    {
        setFont(font);
        updateGeometry();
        update();
    }

    EdgeInsets imageEdgeInsets() const { return m_imageInsets; }
    void setImageEdgeInsets(const EdgeInsets& insets);
    // The title's shadow, drawn under it at the offset while the colour is valid.
    QColor titleShadowColor() const { return m_titleShadowColor; }
    void setTitleShadowColor(const QColor& color);
    QPointF titleShadowOffset() const { return m_titleShadowOffset; }
    void setTitleShadowOffset(const QPointF& offset);

    EdgeInsets titleEdgeInsets() const { return m_titleInsets; }
    void setTitleEdgeInsets(const EdgeInsets& insets);

    // Where the current image and title go inside contentRect (the button's bounds).
    virtual QRectF imageRectForContentRect(const QRectF& contentRect) const;
    virtual QRectF titleRectForContentRect(const QRectF& contentRect) const;

    bool isSelected() const { return m_selected; }
    // Whether what the last click sent is still on its way.
    bool isSending() const { return m_sendGate.isSending(); }
    void setSelected(bool selected);

    // The state drawn now, and the values drawn in it.
    // (Virtual: a button that never shows the highlighted state answers without it.)
    virtual ControlState currentState() const;
    QString currentTitle() const { return title(currentState()); }
    QColor currentTitleColor() const { return titleColor(currentState()); }
    QImage currentImage() const { return image(currentState()); }
    QImage currentBackgroundImage() const { return backgroundImage(currentState()); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void pressThroughGate(QEvent* event, const std::function<void()>& press);
    void releaseThroughGate(QEvent* event, const std::function<void()>& release);

    template <typename T>
    static T lookup(const QHash<ControlState, T>& map, ControlState state);
    // The image's size as drawn in a place of the given size: its own, shrunk to fit.
    QSizeF drawnImageSize(const QSizeF& room) const;
    // Where image and title sit side by side, centred, before their insets.
    void placesForContentRect(const QRectF& contentRect, QRectF* image, QRectF* title) const;

    QHash<ControlState, QString> m_titles;
    QHash<ControlState, QColor> m_titleColors;
    QHash<ControlState, QImage> m_images;
    QHash<ControlState, QImage> m_backgrounds;
    EdgeInsets m_imageInsets;
    EdgeInsets m_titleInsets;
    QColor m_titleShadowColor;
    QPointF m_titleShadowOffset;
    bool m_selected = false;
    ContentHorizontalAlignment m_alignment = ContentHorizontalAlignment::Center;
    QColor m_backgroundColor;
    double m_cornerRadius = 0;
    double m_borderWidth = 0;
    QColor m_borderColor;
    SendGate m_sendGate;
    bool m_pressSent = false; // the press of the tap under way left a send on its way
};

} // namespace platform
