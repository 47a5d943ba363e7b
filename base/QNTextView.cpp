/*
 * Lays a child label over the platform text view as its placeholder and keeps it in step with the
 * text. Typing and setPlaceholder() both lead to textChange(), which decides whether the label is
 * visible, while setLabelFont() only fits the label's size to the wrapped placeholder.
 */
#include "base/QNTextView.h"

#include "base/QNColorTools.h"
#include "platform/Screen.h"

#include <QLabel>

QNTextView::QNTextView(QWidget* parent)
    : platform::TextView(parent)
{
    setLayerStyle({2, 0.5, QNColorTools::colorWithHexString(QStringLiteral("#c4c4c4")),
                   QNColorTools::colorWithHexString(QStringLiteral("#ffffff")),
                   QNColorTools::colorWithHexString(QStringLiteral("#111111")), true});
    QFont font = this->font();
    font.setPixelSize(14);
    // The base version is called directly because there is no label to fit yet.
    platform::TextView::setFont(font);
    m_placeholderColor = QNColorTools::colorWithHexString(QStringLiteral("#bbbbbb"));
    auto* label = new QLabel(this);
    label->setWordWrap(true);
    // Taps on the label fall through to the text view, so it can still be edited there.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; background: transparent; border: none;")
                             .arg(m_placeholderColor.name()));
    label->move(7, 7);
    m_label = label;
    connect(this, &QPlainTextEdit::textChanged, this, &QNTextView::textChange);
}

void QNTextView::setPlaceholder(const QString& placeholder)
{
    m_placeholder = placeholder;
    if (m_label)
        m_label->setText(placeholder);
    setLabelFont();
    textChange();
}

void QNTextView::setPlaceholderColor(const QColor& color)
{
    m_placeholderColor = color;
    // HexArgb keeps the colour's alpha, which name() without it would drop.
    if (m_label)
        m_label->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; background: transparent; border: none;")
                                   .arg(color.name(QColor::HexArgb)));
}

void QNTextView::setFont(const QFont& font)
{
    platform::TextView::setFont(font);
    setLabelFont();
}

void QNTextView::setLabelFont()
{
    if (!m_label)
        return;
    // A screen 375 wide wraps the placeholder at 343. The height of 100000 is only a generous
    // limit, so the width alone decides the wrapping, and the measuring uses the label's own font.
    const int maxWidth = platform::Screen::mainScreen().width() - 32;
    const QRect bounds =
        m_label->fontMetrics().boundingRect(QRect(0, 0, maxWidth, 100000), Qt::TextWordWrap, m_placeholder);
    m_label->resize(bounds.size());
}

void QNTextView::textChange()
{
    // The pointer turns null when the label is deleted, hence the checks before each use outside
    // the constructor.
    if (m_label)
        m_label->setVisible(text().isEmpty());
}

void QNTextView::resizeEvent(QResizeEvent* event)
{
    platform::TextView::resizeEvent(event);
    if (m_label)
        m_label->move(7, 7);
}
