#pragma once

#include <QLabel>
#include <QWidget>

namespace platform {
class Button;
}

// One item of the three-item route-kind bar: a 20-point icon button over a centred kind name,
// and a second label beside the button. A touch released on the button emits tapped().
class QNCouMapNavBottomMenuConView : public QWidget {
    Q_OBJECT
public:
    explicit QNCouMapNavBottomMenuConView(QWidget* parent = nullptr);

    platform::Button* button() const { return m_button; }
    QLabel* label() const { return m_label; }
    QLabel* label2() const { return m_label2; }

signals:
    void tapped(QNCouMapNavBottomMenuConView* item);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::Button* m_button = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_label2 = nullptr;
};
