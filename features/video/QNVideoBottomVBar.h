#pragma once

#include "features/video/QNVideoBottomVBarDelegate.h"
#include "platform/View.h"
#include "platform/WeakDelegate.h"

namespace platform {
class Button;
class Label;
class Slider;
} // namespace platform

// The full-screen side bar along the landscape picture's bottom edge (the window's left edge),
// near-black at 60 %, its controls turned a quarter turn: play/pause (tag 0; the pause picture
// at first), the slider, the time label ("00:00") and the button that leaves full screen
// (tag 1). Every tap or slider move tells the delegate, with flag() saying which; the bar flips
// nothing itself: its host sets the pictures with playState().
class QNVideoBottomVBar : public platform::View {
    Q_OBJECT
public:
    explicit QNVideoBottomVBar(const QRect& frame, QWidget* parent = nullptr);

    platform::Button* playBtn() const { return m_playBtn; }
    platform::Slider* slider() const { return m_slider; }
    platform::Label* timeLabel() const { return m_timeLabel; }
    platform::Button* fullBtn() const { return m_fullBtn; }
    // The slider's place as the phone turns it: 2 points wide along the bar. Its widget is as
    // wide as its thumb around that line.
    QRectF sliderFrame() const { return m_sliderFrame; }
    int flag() const { return m_flag; }
    QNVideoBottomVBarDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNVideoBottomVBarDelegate* delegate) { m_delegate.set(delegate); }

    // The opposite sense of the portrait bar's: paused shows the play picture, playing the
    // pause picture. Only the pictures change.
    void playState(bool paused);

    // 0 play or pause, 1 full screen, 2 the slider.
    void clicked(int flag);

protected:
    void layoutSubviews() override;

private:
    platform::Button* m_playBtn;
    platform::Slider* m_slider;
    platform::Label* m_timeLabel;
    platform::Button* m_fullBtn;
    QRectF m_sliderFrame;
    int m_flag = 0;
    platform::WeakDelegate<QNVideoBottomVBarDelegate> m_delegate;
};
