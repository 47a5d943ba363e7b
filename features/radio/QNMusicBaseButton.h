#pragma once

#include "platform/Button.h"

// The play symbol of the dials and of the small now-playing bar: it takes no touches (they go
// to the widget behind it) and shows the pause images while a live channel plays, the play
// images otherwise, redrawn on every "QNMusicManagerChange".
class QNMusicBaseButton : public platform::Button {
    Q_OBJECT
public:
    explicit QNMusicBaseButton(QWidget* parent = nullptr);

    void updateStates();
};
