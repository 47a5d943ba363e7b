#pragma once

#include "platform/View.h"

class QNMusicDetailBaseLabel;
class QNMusicDetailBasePlayBtn;
class QNMusicDetailBaseSlider;

// The 44-point bottom bar of the on-demand header: play button, progress slider and length
// label on a translucent near-black, each drawing itself from the shared player.
class QNMusicDetailPlayBottom : public platform::View {
    Q_OBJECT
public:
    explicit QNMusicDetailPlayBottom(QWidget* parent = nullptr);

    QNMusicDetailBasePlayBtn* button() const { return m_button; }
    QNMusicDetailBaseSlider* slider() const { return m_slider; }
    QNMusicDetailBaseLabel* label() const { return m_label; }
    // Where the slider stands: between the button and the label, 2 points high. Its widget is
    // as tall as its thumb around that line, so the thumb shows and takes touches.
    QRectF sliderFrame() const { return m_sliderFrame; }

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QNMusicDetailBasePlayBtn* m_button;
    QNMusicDetailBaseSlider* m_slider;
    QNMusicDetailBaseLabel* m_label;
    QRectF m_sliderFrame;
};
