#pragma once

#include "platform/ControlState.h"
#include "platform/EdgeInsets.h"

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QImage>

namespace platform {

// The phone's button: per state (normal, highlighted, selected, disabled) a title, a title
// colour, an image and a background image; a state without its own value uses the normal
// one. The current state is disabled when not enabled, else highlighted while pressed, else
// selected when setSelected(true), else normal. The background image fills the button; the
// image and the title sit side by side, centred. clicked() is the phone's touch-up-inside.
// text() is the normal title.
class Button : public QAbstractButton {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);

    void setTitle(const QString& title, ControlState state = ControlState::Normal);
    QString title(ControlState state = ControlState::Normal) const;
    void setTitleColor(const QColor& color, ControlState state = ControlState::Normal);
    QColor titleColor(ControlState state = ControlState::Normal) const;
    void setImage(const QImage& image, ControlState state = ControlState::Normal);
    QImage image(ControlState state = ControlState::Normal) const;
    void setBackgroundImage(const QImage& image, ControlState state = ControlState::Normal);
    QImage backgroundImage(ControlState state = ControlState::Normal) const;

    // Shrinks the area in which the image and the title are centred (the phone's title insets).
    EdgeInsets titleEdgeInsets() const { return m_titleInsets; }
    void setTitleEdgeInsets(const EdgeInsets& insets) { m_titleInsets = insets; update(); }

    // The title's font (the widget's font).
    void setTitleFont(const QFont& font) { setFont(font); updateGeometry(); update(); }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // The state drawn now, and the values drawn in it.
    ControlState currentState() const;
    QString currentTitle() const { return title(currentState()); }
    QColor currentTitleColor() const { return titleColor(currentState()); }
    QImage currentImage() const { return image(currentState()); }
    QImage currentBackgroundImage() const { return backgroundImage(currentState()); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    template <typename T>
    static T lookup(const QHash<ControlState, T>& map, ControlState state);

    QHash<ControlState, QString> m_titles;
    QHash<ControlState, QColor> m_titleColors;
    QHash<ControlState, QImage> m_images;
    QHash<ControlState, QImage> m_backgrounds;
    bool m_selected = false;
    EdgeInsets m_titleInsets;
};

} // namespace platform
