/*
 * Draws the placeholder as a child label over the editor's viewport. Both setters and each resize
 * go through updatePlaceholderLabel(), which creates, styles and places the label and then calls
 * textDidChange() to decide whether it shows. An edit of the text runs only that last step.
 */
#include "feedback/YHPlaceHolderTextView.h"

#include <QLabel>

YHPlaceHolderTextView::YHPlaceHolderTextView(QWidget* parent)
    : platform::TextView(parent)
{
    connect(this, &QPlainTextEdit::textChanged, this, &YHPlaceHolderTextView::textDidChange);
}

void YHPlaceHolderTextView::setPlaceholder(const QString& placeholder)
{
    m_placeholder = placeholder;
    updatePlaceholderLabel();
}

void YHPlaceHolderTextView::setPlaceholderColor(const QColor& color)
{
    m_placeholderColor = color;
    updatePlaceholderLabel();
}

void YHPlaceHolderTextView::resizeEvent(QResizeEvent* event)
{
    platform::TextView::resizeEvent(event);
    updatePlaceholderLabel();
}

void YHPlaceHolderTextView::updatePlaceholderLabel()
{
    // An empty placeholder hides the label but keeps it for reuse. textDidChange() tests for the
    // same case, so clearing the text cannot bring the label back.
    if (m_placeholder.isEmpty()) {
        if (m_placeHolderLabel)
            m_placeHolderLabel->hide();
        return;
    }
    if (!m_placeHolderLabel) {
        m_placeHolderLabel = new QLabel(viewport());
        m_placeHolderLabel->setWordWrap(true);
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(14);
        m_placeHolderLabel->setFont(font);
        // The label lies over the text area; without this it would take the clicks meant for the
        // editor.
        m_placeHolderLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The view's own style sheet reaches the label, so its colour is set the same way.
    m_placeHolderLabel->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; border: none; }")
                                          .arg(m_placeholderColor.name(QColor::HexArgb)));
    m_placeHolderLabel->setText(m_placeholder);
    // Leaves 8 pixels on each side, so a view 200 wide gives a label of 184. A view narrower than
    // 16 gives 0 instead of a negative width.
    const int w = std::max(0, width() - 16);
    m_placeHolderLabel->setGeometry(8, 8, w, m_placeHolderLabel->heightForWidth(w));
    textDidChange();
}

void YHPlaceHolderTextView::textDidChange()
{
    if (m_placeHolderLabel && !m_placeholder.isEmpty())
        m_placeHolderLabel->setVisible(text().isEmpty());
}
