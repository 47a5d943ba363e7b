#pragma once

#include "features/video/QNVideoDetailPlayBarTopDelegate.h"
#include "platform/View.h"
#include "platform/WeakDelegate.h"

#include <QLabel>

namespace platform {
class Button;
}

// The portrait top bar over a picture, black at 60 %: a 60-point tap area at the left (tag 0,
// back) under the back arrow, which takes no touches itself, the favourite (tag 1) and share
// (tag 2) buttons at the right, and a title label that the hosts leave empty. A tap sets the
// bar's tag to the button's and tells the delegate.
class QNVideoDetailPlayBarTop : public platform::View {
    Q_OBJECT
public:
    explicit QNVideoDetailPlayBarTop(QWidget* parent = nullptr);

    platform::Button* control() const { return m_control; }
    platform::Button* button() const { return m_button; }
    platform::Button* button1() const { return m_button1; }
    platform::Button* button2() const { return m_button2; }
    QLabel* label() const { return m_label; }
    QNVideoDetailPlayBarTopDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNVideoDetailPlayBarTopDelegate* delegate) { m_delegate.set(delegate); }

    void clicked(int tag);

protected:
    void layoutSubviews() override;

private:
    platform::Button* m_control;
    platform::Button* m_button;
    platform::Button* m_button1;
    platform::Button* m_button2;
    QLabel* m_label;
    platform::WeakDelegate<QNVideoDetailPlayBarTopDelegate> m_delegate;
};
