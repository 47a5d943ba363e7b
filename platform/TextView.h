#pragma once

#include "platform/LayerStyle.h"

#include <QPlainTextEdit>

namespace platform {

// The phone's multi-line text view: text (from the user or from code), placeholder, font,
// text colour, editable, and the layer look. Every change of the text, typed or set, emits
// textChanged() and posts TextDidChangeNotification with the view as object. Gaining focus
// brings up the keyboard (KeyboardNotifier).
class TextView : public QPlainTextEdit {
    Q_OBJECT
public:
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

    bool becomeFirstResponder();
    void resignFirstResponder() { clearFocus(); }
    bool isFirstResponder() const { return hasFocus(); }

private:
    LayerStyle m_layer;
};

} // namespace platform
