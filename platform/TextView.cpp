#include "platform/TextView.h"

#include "platform/KeyboardNotifier.h"
#include "platform/NotificationCenter.h"
#include "platform/TextInputFocus.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTextCursor>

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

bool TextView::mayReplace(const QString& replacement, int deleting) const
{
    if (!m_shouldChange)
        return true;
    const QTextCursor cursor = textCursor();
    int location = cursor.selectionStart();
    int length = cursor.selectionEnd() - location;
    if (length == 0 && deleting < 0 && location > 0) {
        location -= 1;
        length = 1;
    } else if (length == 0 && deleting > 0 && location < toPlainText().size()) {
        length = 1;
    }
    return m_shouldChange(location, length, replacement);
}

void TextView::keyPressEvent(QKeyEvent* event)
{
    if (m_shouldChange && !isReadOnly()) {
        bool allowed = true;
        if (event->key() == Qt::Key_Backspace)
            allowed = mayReplace({}, -1);
        else if (event->key() == Qt::Key_Delete)
            allowed = mayReplace({}, +1);
        else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            allowed = mayReplace(QStringLiteral("\n"));
        else if (event->matches(QKeySequence::Cut))
            allowed = mayReplace({});
        else if (!event->text().isEmpty() && event->text().at(0).isPrint())
            allowed = mayReplace(event->text());
        if (!allowed) {
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextView::inputMethodEvent(QInputMethodEvent* event)
{
    if (m_shouldChange && !isReadOnly() && !event->commitString().isEmpty() && !mayReplace(event->commitString())) {
        // The composition ends without its text.
        QInputMethodEvent nothing;
        QPlainTextEdit::inputMethodEvent(&nothing);
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TextView::insertFromMimeData(const QMimeData* source)
{
    if (m_shouldChange && source && source->hasText() && !mayReplace(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

bool TextView::becomeFirstResponder()
{
    return TextInputFocus::take(this);
}

} // namespace platform
