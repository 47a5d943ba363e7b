#pragma once

namespace platform {
class MoviePlayer;
}

// The one movie player of the video pages' player view and its full-screen page. The slot is
// empty until the first request; from then on it always holds a player, made without
// controls of its own, filling its view (aspect fill, cropped) and with a view that takes no
// touches. reset() and clean() replace it: the old player is stopped first; reset() starts the
// new one where the old one had got to, clean() at the start. Neither carries the content
// address over nor moves the view: whoever shows the picture puts the new player's view where
// the old one was.
class QNVideoPlayTool {
public:
    // The player in the slot, made when the slot is empty.
    static platform::MoviePlayer* sharedInstance();
    // A new player starting at the old one's position (0 with an empty slot), now in the slot.
    static platform::MoviePlayer* reset();
    // With a player in the slot, a new one at the start takes its place; nothing otherwise.
    static void clean();
    static bool hasPlayer();
};
