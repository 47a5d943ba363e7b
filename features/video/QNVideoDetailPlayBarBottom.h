#pragma once

#include "features/video/QNVideoDetailPlayBarBottomDelegate.h"
#include "platform/View.h"
#include "platform/WeakDelegate.h"

#include <memory>

namespace platform {
class Button;
class Label;
class Slider;
class Timer;
} // namespace platform

// The portrait bottom bar over a picture, near-black at 60 %: the play/pause button (tag 0,
// selected while playing: it starts selected, although isPlay() starts false), the progress
// slider, the time label ("00:00" at first, the media's whole length later) and the
// full-screen button (tag 1). The audio layout has no full-screen button: laying out with
// isAudio removes it for good. A play/pause tap that the delegate answers flips the button and
// isPlay(); the bar starts, stops and seeks nothing itself. Inside the player view the bar
// refreshes itself once a second from the shared movie player (startRefreshing()).
class QNVideoDetailPlayBarBottom : public platform::View {
    Q_OBJECT
public:
    explicit QNVideoDetailPlayBarBottom(QWidget* parent = nullptr);
    ~QNVideoDetailPlayBarBottom() override;

    platform::Button* button() const { return m_button; }
    platform::Slider* progressView() const { return m_progressView; }
    platform::Label* label() const { return m_label; }
    platform::Button* button1() const { return m_button1; }
    // The slider's place: 2 points high between the button and the label. Its widget is as
    // tall as its thumb around that line, so the thumb shows and takes touches.
    QRectF progressFrame() const { return m_progressFrame; }
    bool isPlay() const { return m_isPlay; }
    void setIsPlay(bool isPlay) { m_isPlay = isPlay; }
    bool isAudio() const { return m_isAudio; }
    void setIsAudio(bool isAudio);
    QNVideoDetailPlayBarBottomDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNVideoDetailPlayBarBottomDelegate* delegate) { m_delegate.set(delegate); }

    // Selects the button when playing, copies the selection into isPlay and shows the pause
    // picture when selected, the play picture otherwise.
    void playState(bool playing);
    // The refresh: the slider at the shared player's position over its duration, the label at
    // its whole length, the pictures from the button's selection (isPlay untouched).
    void playTime();
    // Refreshes once a second from now until the bar goes.
    void startRefreshing();
    std::shared_ptr<platform::Timer> timer() const { return m_timer; }

    void clicked(int tag);

protected:
    void layoutSubviews() override;

private:
    // The play or pause pictures by the button's selection.
    void showPlayPictures();

    platform::Button* m_button;
    platform::Slider* m_progressView;
    platform::Label* m_label;
    platform::Button* m_button1;
    QRectF m_progressFrame;
    bool m_isPlay = false;
    bool m_isAudio = false;
    std::shared_ptr<platform::Timer> m_timer;
    platform::WeakDelegate<QNVideoDetailPlayBarBottomDelegate> m_delegate;
};
