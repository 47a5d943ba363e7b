#pragma once

#include "platform/TextView.h"

#include <QColor>
#include <QPointer>

class QLabel;

// A text view showing a placeholder in a label (at 8, 8, wrapping, "helvetica" 14) while its
// text is empty. The label is made once there is a placeholder and follows the text from then on.
class YHPlaceHolderTextView : public platform::TextView {
    Q_OBJECT
public:
    explicit YHPlaceHolderTextView(QWidget* parent = nullptr);

    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString& placeholder);
    QColor placeholderColor() const { return m_placeholderColor; }
    void setPlaceholderColor(const QColor& color);
    // nullptr until there is a placeholder.
    QLabel* placeHolderLabel() const { return m_placeHolderLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updatePlaceholderLabel();
    void textDidChange();

    QString m_placeholder;
    QColor m_placeholderColor = QColor(0xaa, 0xaa, 0xaa);
    QPointer<QLabel> m_placeHolderLabel;
};
