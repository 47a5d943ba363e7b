#pragma once

namespace platform {
class Control;
}

// The press look of the station pages' tiles: white, "#e2e2e2" from the touch down until the
// touch ends inside or outside or is cancelled.
class QNTilePressColor {
public:
    static void install(platform::Control* tile);
};
