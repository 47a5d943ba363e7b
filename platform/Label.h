#pragma once

#include <QLabel>

namespace platform {

// The phone's label: a QLabel that cuts a one-line plain text that does not fit with "…" (at its
// end unless another line break mode is set; Qt::ElideNone clips it) instead of clipping it.
// text() stays the whole text. With adjustsFontSizeToFitWidth a one-line text too wide for the
// label is drawn in a smaller font (down to 6 points) instead. Turned by quarter turns, the
// label draws its text turned clockwise, along its height for an odd number of turns (its
// "width" is then its height).
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    // A label at the frame in the system font of that many points and the text colour.
    static Label* withFont(QWidget* parent, const QRect& frame, int pixelSize, const QColor& textColor);

    Qt::TextElideMode lineBreakMode() const { return m_mode; }
    void setLineBreakMode(Qt::TextElideMode mode);
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    int quarterTurns() const { return m_quarterTurns; }
    void setQuarterTurns(int turns);

    // The text as drawn at the label's current width.
    QString displayedText() const;
    // The font the text is drawn in (smaller than font() when it is shrunk to fit).
    QFont displayedFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The rectangle the text is laid out in, before turning.
    QRect textRect() const;
    bool isPlainText() const;

    Qt::TextElideMode m_mode = Qt::ElideRight;
    bool m_adjustsFontSize = false;
    int m_quarterTurns = 0;
};

} // namespace platform
