#pragma once

#include "platform/Button.h"

// The channel name of the small now-playing bar: it takes no touches (the bar behind it does)
// and, in live mode with a current item, takes that item's name as its title on every
// "QNMusicManagerChange"; otherwise the title stays as it was.
class QNMusicBaseLabel : public platform::Button {
    Q_OBJECT
public:
    explicit QNMusicBaseLabel(QWidget* parent = nullptr);

    void updateStates();
};
