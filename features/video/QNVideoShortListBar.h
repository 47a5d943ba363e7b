#pragma once

#include "platform/Control.h"

#include <QLabel>

namespace platform {
class Button;
}

// The title bar of a list's short-video tile, black at 60 %: the title, and under it the play
// count with its icon and the praise count with its button. Its owner, the tile, writes the
// texts and hears its praise button.
class QNVideoShortListBar : public platform::Control {
    Q_OBJECT
public:
    explicit QNVideoShortListBar(QWidget* parent = nullptr);

    QLabel* label() const { return m_label; }
    QLabel* label1() const { return m_label1; }
    QLabel* label2() const { return m_label2; }
    platform::Button* button() const { return m_button; }
    platform::Button* button1() const { return m_button1; }
    QWidget* line() const { return m_line; }

protected:
    void layoutSubviews() override;

private:
    QLabel* m_label;
    QLabel* m_label1;
    QLabel* m_label2;
    platform::Button* m_button;
    platform::Button* m_button1;
    QWidget* m_line;
};
