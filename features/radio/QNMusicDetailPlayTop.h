#pragma once

#include "features/radio/QNMusicDetailPlayTopDelegate.h"
#include "platform/View.h"
#include "platform/WeakDelegate.h"

namespace platform {
class Button;
}

// The top bar of the on-demand header, black at 0.6: a 60-point back area at the left under the
// back icon (which takes no touches), the favourite (tag 1) and share (tag 2) buttons at the
// right. Each reports its tag to the delegate (the back area 0).
class QNMusicDetailPlayTop : public platform::View {
    Q_OBJECT
public:
    explicit QNMusicDetailPlayTop(QWidget* parent = nullptr);

    platform::Button* backControl() const { return m_backControl; }
    platform::Button* button() const { return m_button; }
    platform::Button* button1() const { return m_button1; }
    platform::Button* button2() const { return m_button2; }

    QNMusicDetailPlayTopDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNMusicDetailPlayTopDelegate* delegate) { m_delegate.set(delegate); }

    void clicked(int tag);

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent* event) override;

private:
    platform::Button* m_backControl;
    platform::Button* m_button;
    platform::Button* m_button1;
    platform::Button* m_button2;
    platform::WeakDelegate<QNMusicDetailPlayTopDelegate> m_delegate;
};
