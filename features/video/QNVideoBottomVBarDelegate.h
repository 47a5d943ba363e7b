#pragma once

class QNVideoBottomVBar;

// Hears the full-screen bottom side bar; its flag() says what happened: 0 play or pause
// tapped, 1 the full-screen button, 2 the slider moved (to slider()'s value). An override
// answers the call (returns true).
class QNVideoBottomVBarDelegate {
public:
    virtual ~QNVideoBottomVBarDelegate() = default;
    virtual bool videoBottomVBar(QNVideoBottomVBar* bar)
    {
        (void)bar;
        return false;
    }
};
