#pragma once

#include "platform/TextAttributes.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <memory>

namespace platform {
class Timer;
}

// One line of text drawn by the view itself. Text that fits stays still at the left; text
// wider than the view scrolls left one point every 20 ms, its copies following each other
// 50 points apart so the line never runs empty. A tap runs the host's handler. While it
// scrolls its timer keeps the view alive until stopRun() or cancelRun(), or until setText()
// gives a text that fits.
class TextFlowView : public QWidget {
    Q_OBJECT
public:
    static constexpr double Gap = 50;
    static constexpr qint64 TickMs = 20;

    TextFlowView(const QRect& frame, const QString& text, QWidget* parent = nullptr);
    ~TextFlowView() override;

    QString text() const { return m_text; }
    // Measures the text against the view's current width and starts or stops the scrolling;
    // the scroll position is kept.
    void setText(const QString& text);
    // Stored only: the next setText() measures with it.
    QFont font() const { return m_font; }
    void setFont(const QFont& font) { m_font = font; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    std::function<void()> tapHandler() const { return m_tapHandler; }
    void setTapHandler(std::function<void()> handler) { m_tapHandler = std::move(handler); }

    void startRun();
    void stopRun();
    void cancelRun();
    bool isFlowing() const { return m_flowing; }
    bool isRunning() const;
    double xOffset() const { return m_xOffset; }
    QSizeF textSize() const { return m_textSize; }

    // The size of the view's text in its font, wrapped within 10000 × 100 points; zero for a
    // null text.
    QSizeF computeTextSize(const QString& text) const;
    platform::TextAttributes textAttributes() const;
    // The rectangle from point to the far corner of rect.
    static QRectF moveNewPoint(const QPointF& point, const QRectF& rect);
    // Where each copy of the text is drawn in rect, left to right.
    QList<QRectF> textRects(const QRectF& rect) const;

    void timerAction();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void measure();

    QString m_text;
    QFont m_font;
    QColor m_textColor;
    std::function<void()> m_tapHandler;
    std::shared_ptr<platform::Timer> m_timer;
    bool m_flowing = false;
    double m_xOffset = 0;
    QSizeF m_textSize;
};
