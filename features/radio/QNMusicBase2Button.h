#pragma once

#include "platform/Button.h"

// The centre play button of the live channel page: the pause images while a live channel plays,
// the play images otherwise (also while an on-demand item plays), redrawn on every
// "QNMusicManagerChange". Its page gives it its action.
class QNMusicBase2Button : public platform::Button {
    Q_OBJECT
public:
    explicit QNMusicBase2Button(QWidget* parent = nullptr);

    void updateStates();
};
