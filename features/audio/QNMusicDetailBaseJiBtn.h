#pragma once

#include "platform/Button.h"

// One episode button of the on-demand detail page: its tag is the episode's index (from 0) in
// the shared player's on-demand list, its title the tag + 1. While the player is in on-demand
// mode it shows itself current (white on "#f97070") when the player's current on-demand entry is
// its tag and plain ("#999999" on white) otherwise, redrawn on every "QNMusicManagerChange"; in
// live mode it keeps its look. A tap plays its entry.
class QNMusicDetailBaseJiBtn : public platform::Button {
    Q_OBJECT
public:
    explicit QNMusicDetailBaseJiBtn(QWidget* parent = nullptr);
    ~QNMusicDetailBaseJiBtn() override;

    int tag() const;
    // Sets the tag, titles the button and redraws it.
    void setTag(int tag);
    bool isCurrent() const { return m_current; }

    void redraw();
    void clicked();

private:
    bool m_current = false;
};
