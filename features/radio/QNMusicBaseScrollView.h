#pragma once

#include "platform/ScrollView.h"

// The paged channel strip of the big dial: in live mode it keeps its page on the shared
// player's current channel, on every "QNMusicManagerChange"; in on-demand mode it stays.
class QNMusicBaseScrollView : public platform::ScrollView {
    Q_OBJECT
public:
    explicit QNMusicBaseScrollView(QWidget* parent = nullptr, const QRect& frame = {});

    void updateStates();
};
