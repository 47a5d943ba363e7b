#pragma once

#include "features/cameras/AreaViewDelegate.h"
#include "platform/WeakDelegate.h"

#include <QWidget>

class QLabel;
class VRTAction;

namespace platform {
class Button;
}

// The 55-point header of an expandable section of sceneries or road areas: the area's name, an
// arrow and a tap over the whole header, which the owner answers by opening or closing it.
class VRTRoadAreaHeadView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 55;

    VRTRoadAreaHeadView(const QRect& frame, const VRTAction& lumoraLandscape, QWidget* parent = nullptr);

    bool open() const { return m_open; }
    void setOpen(bool open) { m_open = open; }
    // Inverts the open flag and turns the arrow up (open) or down (closed).
    void toggleOpen();
    AreaViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(AreaViewDelegate* delegate) { m_delegate.set(delegate); }
    platform::Button* backBtn() const { return m_backBtn; }
    platform::Button* imageButton() const { return m_imageButton; }
    QLabel* titleLabel() const { return m_titleLabel; }

    // The tap: tells the delegate, when there is one.
    void doSelected();

private:
    bool m_open = false;
    platform::WeakDelegate<AreaViewDelegate> m_delegate;
    platform::Button* m_imageButton = nullptr;
    QLabel* m_titleLabel = nullptr;
    platform::Button* m_backBtn = nullptr;
};
