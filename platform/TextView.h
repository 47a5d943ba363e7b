#pragma once

#include "platform/LayerStyle.h"

#include <QPlainTextEdit>
#include <functional>

namespace platform {

// The phone's multi-line text view: text (from the user or from code), placeholder, font,
// text colour, editable, and the layer look. Every change of the text, typed or set, emits
// textChanged() and posts TextDidChangeNotification with the view as object. Gaining focus
// brings up the keyboard (KeyboardNotifier). A should-change check, when set, is asked before
// every change the user makes (typing, deleting, pasting, dropping, the input method's commit) with
// the range it replaces and the replacement; a refused change leaves the text as it was. A
// deletion asks with an empty replacement, the return key with "\n".
class TextView : public QPlainTextEdit {
    Q_OBJECT
public:
    using ShouldChangeText = std::function<bool(int location, int length, const QString& replacement)>;

    static inline const QString TextDidChangeNotification = QStringLiteral("TextViewTextDidChangeNotification");

    explicit TextView(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text);

    QString placeholder() const { return placeholderText(); }
    void setPlaceholder(const QString& placeholder) { setPlaceholderText(placeholder); }

    bool isEditable() const { return !isReadOnly(); }
    void setEditable(bool editable) { setReadOnly(!editable); }

    LayerStyle layerStyle() const { return m_layer; }
    void setLayerStyle(const LayerStyle& style);

    void setShouldChangeText(ShouldChangeText check) { m_shouldChange = std::move(check); }

    bool becomeFirstResponder();
    void resignFirstResponder() { clearFocus(); }
    bool isFirstResponder() const { return hasFocus(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Whether the user's replacement of the selection (or, with no selection, of the characters
    // from the cursor that deleting takes: -1 back, +1 forward) may go ahead.
    bool mayReplace(const QString& replacement, int deleting = 0) const;

    LayerStyle m_layer;
    ShouldChangeText m_shouldChange;
};

} // namespace platform
