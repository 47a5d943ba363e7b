#pragma once

class QWidget;

// The look of the audio and video homes' white cards and the audio search bar: a half-point
// "#bcbcbc" border and a faint black shadow half a point below (opacity 0.2, radius 0.5).
class QNCardLook {
public:
    // Gives the view the border and the shadow, and a white background when asked.
    static void apply(QWidget* view, bool white);
};
