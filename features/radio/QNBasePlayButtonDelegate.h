#pragma once

// Hears the play state that a QNBasePlayButton has just drawn.
class QNBasePlayButtonDelegate {
public:
    virtual ~QNBasePlayButtonDelegate() = default;
    virtual void basePlayButton(bool playing) { (void)playing; }
};
