#include "platform/TextView.h"

#include "platform/KeyboardNotifier.h"
#include "platform/NotificationCenter.h"
#include "platform/TextInputFocus.h"

#include <QPointer>

namespace platform {

TextView::TextView(QWidget* parent)
    : QPlainTextEdit(parent)
{
    KeyboardNotifier::shared();
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLayerStyle({});
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        NotificationCenter::defaultCenter().post(TextDidChangeNotification, static_cast<QObject*>(this));
    });
}

void TextView::setText(const QString& text)
{
    if (text != toPlainText())
        setPlainText(text);
}

void TextView::setLayerStyle(const LayerStyle& style)
{
    m_layer = style;
    setStyleSheet(style.styleSheet(QStringLiteral("QPlainTextEdit")));
}

bool TextView::becomeFirstResponder()
{
    return TextInputFocus::take(this);
}

} // namespace platform
