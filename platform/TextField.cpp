/*
 * Draws a line edit from a stored layer look and border style, and guards its return key. Both
 * setters end in applyStyle(), which builds the whole style sheet anew.
 */
#include "platform/TextField.h"

#include "platform/KeyboardNotifier.h"
#include "platform/TextInputFocus.h"

#include <QKeyEvent>

namespace platform {

TextField::TextField(QWidget* parent)
    : QLineEdit(parent)
{
    KeyboardNotifier::shared();
    setFrame(false);
    applyStyle();
}

void TextField::setBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    applyStyle();
}

void TextField::setLayerStyle(const LayerStyle& style)
{
    m_layer = style;
    applyStyle();
}

void TextField::applyStyle()
{
    LayerStyle look = m_layer;
    // A border in the layer look wins over the default one. The defaults go into a copy, so
    // m_layer keeps its own values; a radius of 3 becomes 5, one of 8 stays.
    if (m_borderStyle == BorderStyle::RoundedRect && look.borderWidth <= 0) {
        look.borderWidth = 1;
        look.borderColor = QColor(0xcc, 0xcc, 0xcc);
        look.cornerRadius = std::max(look.cornerRadius, 5.0);
    }
    setStyleSheet(look.styleSheet(QStringLiteral("QLineEdit")));
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A return the gate holds back is accepted, so it does not travel on to the parent widget.
    if (!m_returnGate.pass([&] { QLineEdit::keyPressEvent(event); }))
        event->accept();
}

bool TextField::becomeFirstResponder()
{
    return TextInputFocus::take(this);
}

} // namespace platform
