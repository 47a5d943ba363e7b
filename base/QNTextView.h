#pragma once

#include "platform/TextView.h"

#include <QPointer>

class QLabel;

// A text view with a placeholder label at (7, 7) in "#bbbbbb" that shows only while the
// text is empty, whether the text changes by typing or from code.
class QNTextView : public platform::TextView {
    Q_OBJECT
public:
    explicit QNTextView(QWidget* parent = nullptr);

    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString& placeholder);
    QColor placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const QColor& color);
    // Also resizes the placeholder label (whose own font stays 14 points).
    void setFont(const QFont& font);
    QLabel* label() const { return m_label; }

    void setLabelFont();
    void textChange();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_placeholder;
    QColor m_placeholderColor;
    QPointer<QLabel> m_label;
};
