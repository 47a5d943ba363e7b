#pragma once

#include <QLabel>

namespace platform {

// The phone's label: a QLabel that, with a line break mode other than Qt::ElideNone, cuts a
// one-line text that does not fit (at its start, middle or end) instead of clipping it.
// text() stays the whole text.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    // A label at the frame in the system font of that many points and the text colour.
    static Label* withFont(QWidget* parent, const QRect& frame, int pixelSize, const QColor& textColor);

    Qt::TextElideMode lineBreakMode() const { return m_mode; }
    void setLineBreakMode(Qt::TextElideMode mode);

    // The text as drawn at the label's current width.
    QString displayedText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode m_mode = Qt::ElideNone;
};

} // namespace platform
