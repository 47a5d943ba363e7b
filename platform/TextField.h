#pragma once

#include "platform/LayerStyle.h"
#include "platform/SendGate.h"

#include <QLineEdit>

namespace platform {

// The phone's one-line text field: text, placeholder, secure entry, a rounded-rect or no
// border, and the layer look (corner radius, border, background). Gaining focus brings up
// the keyboard (KeyboardNotifier); returnPressed() is the keyboard's return key. The return key
// passes through the field's SendGate: while what a return sent is on its way, returns are ignored.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    enum class BorderStyle { None, RoundedRect };

    explicit TextField(QWidget* parent = nullptr);

    QString placeholder() const { return placeholderText(); }
    void setPlaceholder(const QString& placeholder) { setPlaceholderText(placeholder); }

    bool isSecureTextEntry() const { return echoMode() == QLineEdit::Password; }
    void setSecureTextEntry(bool secure) { setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal); }

    BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(BorderStyle style);
    LayerStyle layerStyle() const { return m_layer; }
    void setLayerStyle(const LayerStyle& style);

    // Takes the focus (activating its window), so the keyboard shows; false when it cannot.
    bool becomeFirstResponder();
    void resignFirstResponder() { clearFocus(); }
    bool isFirstResponder() const { return hasFocus(); }

    // The gate the return key passes through; what else the field offers to send with (a search
    // icon) passes through it too.
    SendGate& returnGate() { return m_returnGate; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyStyle();

    BorderStyle m_borderStyle = BorderStyle::None;
    LayerStyle m_layer;
    SendGate m_returnGate;
};

} // namespace platform
