#pragma once

#include "platform/Label.h"

// The length label of the on-demand bottom bar: "00:00" at first; in on-demand mode the shared
// player's total length (not its position), redrawn on every "QNMusicManagerChange"; in live
// mode the text stays. The 18-point text shrinks to fit the label's width.
class QNMusicDetailBaseLabel : public platform::Label {
    Q_OBJECT
public:
    explicit QNMusicDetailBaseLabel(QWidget* parent = nullptr);

    void updateStates();
};
