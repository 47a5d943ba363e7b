#pragma once

#include "platform/Slider.h"

// The progress slider of the on-demand bottom bar. In on-demand mode it shows the shared
// player's position as a fraction of the duration (0 while the duration is below 1 s), redrawn
// on every "QNMusicManagerChange"; moving it seeks the shared player to that fraction, in
// either mode.
class QNMusicDetailBaseSlider : public platform::Slider {
    Q_OBJECT
public:
    explicit QNMusicDetailBaseSlider(QWidget* parent = nullptr);

    void updateStates();
    void valueChanged();
};
