#pragma once

#include "features/video/QNVideoTopVBarDelegate.h"
#include "platform/View.h"
#include "platform/WeakDelegate.h"

namespace platform {
class Button;
}

// The full-screen side bar along the landscape picture's top edge (the window's right edge),
// near-black at 60 %: a back area and its arrow, turned a quarter turn; the arrow takes no
// touches itself. A tap leaves full screen through the delegate.
class QNVideoTopVBar : public platform::View {
    Q_OBJECT
public:
    explicit QNVideoTopVBar(const QRect& frame, QWidget* parent = nullptr);

    platform::Button* backControl() const { return m_backControl; }
    platform::Button* backBtn() const { return m_backBtn; }
    QNVideoTopVBarDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNVideoTopVBarDelegate* delegate) { m_delegate.set(delegate); }

    void clicked();

protected:
    void layoutSubviews() override;

private:
    platform::Button* m_backControl;
    platform::Button* m_backBtn;
    platform::WeakDelegate<QNVideoTopVBarDelegate> m_delegate;
};
