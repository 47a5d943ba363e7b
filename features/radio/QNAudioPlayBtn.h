#pragma once

#include "platform/View.h"

namespace platform {
class Button;
class ImageView;
} // namespace platform

// The pull-down indicator under the audio home's dial: black at 0.2, a shadow strip at the top
// and (turned over) at the bottom, a play symbol as high as the view in the middle. It takes no
// touches and holds no state; the host sets its height to the pull distance.
class QNAudioPlayBtn : public platform::View {
    Q_OBJECT
public:
    explicit QNAudioPlayBtn(QWidget* parent = nullptr);

    platform::ImageView* topIV() const { return m_topIV; }
    platform::Button* playBtn() const { return m_playBtn; }
    platform::ImageView* bottomIV() const { return m_bottomIV; }

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent* event) override;

private:
    platform::ImageView* m_topIV;
    platform::Button* m_playBtn;
    platform::ImageView* m_bottomIV;
};
