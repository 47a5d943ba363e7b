#pragma once

#include "platform/LayerStyle.h"
#include "platform/TextViewDelegate.h"
#include "platform/WeakDelegate.h"

#include <QPlainTextEdit>

namespace platform {

// The phone's multi-line text view: text (from the user or from code), placeholder or prompt,
// font, text colour, editable, and the layer look. Every change of the text, typed or set, emits
// textChanged() and posts TextDidChangeNotification with the view as object. Gaining focus
// brings up the keyboard (KeyboardNotifier). The delegate may refuse the user's edits (typed
// text, line breaks, deletions, cuts, pastes, drops and the input method's commits) before they
// are made, leaving the text as it was, and hears when editing begins and ends.
class TextView : public QPlainTextEdit {
    Q_OBJECT
public:
    static inline const QString TextDidChangeNotification = QStringLiteral("TextViewTextDidChangeNotification");

    explicit TextView(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);

    QString placeholder() const { return placeholderText(); }
    void setPlaceholder(const QString& placeholder) { setPlaceholderText(placeholder); }

    // A prompt kept as the text itself (cleared by the page when editing begins): while the text
    // is exactly the prompt it is drawn in the placeholder colour, otherwise in the text colour.
    QString promptText() const { return m_prompt; }
    void setPromptText(const QString& prompt);
    bool isShowingPrompt() const { return !m_prompt.isEmpty() && toPlainText() == m_prompt; }

    bool isEditable() const { return !isReadOnly(); }
    void setEditable(bool editable) { setReadOnly(!editable); }

    LayerStyle layerStyle() const { return m_layer; }
    void setLayerStyle(const LayerStyle& style);

    bool becomeFirstResponder();
    void resignFirstResponder() { clearFocus(); }
    bool isFirstResponder() const { return hasFocus(); }

    TextViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TextViewDelegate* delegate) { m_delegate.set(delegate); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Asks the delegate about replacing the selection (or, for an empty selection, the
    // characters of the given offsets from the cursor) with text.
    bool shouldChange(const QString& text, int before = 0, int after = 0);

    void applyStyle();

    LayerStyle m_layer;
    QString m_prompt;
    bool m_promptDrawn = false;
    WeakDelegate<TextViewDelegate> m_delegate;
};

} // namespace platform
