#pragma once

#include "platform/Button.h"

// The play button of the on-demand bottom bar. In on-demand mode it shows the pause images while
// the shared player plays and the play images otherwise, redrawn on every "QNMusicManagerChange";
// in live mode it keeps what it showed. A tap pauses or plays the shared player in either mode.
class QNMusicDetailBasePlayBtn : public platform::Button {
    Q_OBJECT
public:
    explicit QNMusicDetailBasePlayBtn(QWidget* parent = nullptr);

    void updateStates();
    void clicked();
};
