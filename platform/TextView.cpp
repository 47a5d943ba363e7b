/*
 * Puts a delegate's consent in front of the user's edits and keeps the text colour in step with
 * the prompt. Key presses, input method commits and inserted mime data each go through
 * shouldChange() before the base class makes the edit; text set from code does not. Every change
 * then comes back through textChanged(), which restyles the view if needed and posts the
 * notification.
 */
#include "platform/TextView.h"

#include "platform/KeyboardNotifier.h"
#include "platform/NotificationCenter.h"
#include "platform/TextInputFocus.h"
#include "platform/TextViewDelegate.h"

#include <QGuiApplication>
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
        // Restyles only when the text starts or stops being the prompt, not at each keystroke, and
        // does so before observers hear of the change.
        if (isShowingPrompt() != m_promptDrawn)
            applyStyle();
        NotificationCenter::defaultCenter().post(TextDidChangeNotification, static_cast<QObject*>(this));
    });
}

void TextView::setPromptText(const QString& prompt)
{
    m_prompt = prompt;
    applyStyle();
}

void TextView::setText(const QString& text)
{
    // Setting the same text again would reset the cursor and the undo history and announce a
    // change that did not happen.
    if (text != toPlainText())
        setPlainText(text);
}

void TextView::setLayerStyle(const LayerStyle& style)
{
    m_layer = style;
    applyStyle();
}

void TextView::applyStyle()
{
    LayerStyle look = m_layer;
    m_promptDrawn = isShowingPrompt();
    if (m_promptDrawn)
        look.textColor = QGuiApplication::palette().color(QPalette::PlaceholderText);
    setStyleSheet(look.styleSheet(QStringLiteral("QPlainTextEdit")));
}

bool TextView::becomeFirstResponder()
{
    return TextInputFocus::take(this);
}

bool TextView::shouldChange(const QString& text, int before, int after)
{
    TextViewDelegate* d = delegate();
    if (!d)
        return true;
    const QTextCursor cursor = textCursor();
    int start = cursor.selectionStart();
    int end = cursor.selectionEnd();
    // The offsets count only without a selection. Backspace with the cursor at 5 asks about
    // location 4, length 1; at 0 it is clamped to location 0, length 0, and the delegate is still
    // asked.
    if (start == end) {
        start = std::max(0, start - before);
        end = std::min(int(toPlainText().size()), end + after);
    }
    return d->textViewShouldChangeTextInRange(this, start, end - start, text);
}

void TextView::keyPressEvent(QKeyEvent* event)
{
    if (!isReadOnly() && delegate()) {
        bool asked = true;
        bool allowed = true;
        const int key = event->key();
        if (event->matches(QKeySequence::Paste)) {
            asked = false; // insertFromMimeData asks
        } else if (event->matches(QKeySequence::Cut)) {
            // A cut without a selection removes nothing, so the delegate is not asked.
            allowed = !textCursor().hasSelection() || shouldChange(QString());
        } else if (key == Qt::Key_Backspace || event->matches(QKeySequence::DeleteStartOfWord)) {
            allowed = shouldChange(QString(), 1, 0);
        } else if (key == Qt::Key_Delete || event->matches(QKeySequence::DeleteEndOfWord)) {
            allowed = shouldChange(QString(), 0, 1);
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Tested ahead of the printable text below, since a return key's own text is a control
            // character; the delegate is given "\n" instead.
            allowed = shouldChange(QStringLiteral("\n"));
        } else if (!event->text().isEmpty() && event->text().at(0).isPrint()
                   && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
            allowed = shouldChange(event->text());
        } else {
            asked = false;
        }
        if (asked && !allowed) {
            // Accepting the refused key keeps it from travelling on to the parent widget.
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextView::inputMethodEvent(QInputMethodEvent* event)
{
    // An event with no commit string only updates the composition, so it passes without a
    // question.
    if (!event->commitString().isEmpty() && !shouldChange(event->commitString())) {
        // Drop the text but let the composition end.
        QInputMethodEvent cleared(QString(), {});
        QPlainTextEdit::inputMethodEvent(&cleared);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TextView::insertFromMimeData(const QMimeData* source)
{
    // Pastes and drops both end up here, which is why keyPressEvent() leaves pasting alone: the
    // delegate would otherwise be asked twice.
    if (source && source->hasText() && !shouldChange(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

void TextView::focusInEvent(QFocusEvent* event)
{
    // The base class goes first, so the view has finished its own focus handling when the delegate
    // is called and perhaps changes the text.
    QPlainTextEdit::focusInEvent(event);
    if (TextViewDelegate* d = delegate())
        d->textViewDidBeginEditing(this);
}

void TextView::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (TextViewDelegate* d = delegate())
        d->textViewDidEndEditing(this);
}

} // namespace platform
