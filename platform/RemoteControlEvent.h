#pragma once

namespace platform {

// An event from the media keys or another remote controller.
struct RemoteControlEvent {
    enum Type { Touches = 0, Motion = 1, RemoteControl = 2 };
    enum Subtype {
        None = 0,
        Play = 100,
        Pause = 101,
        Stop = 102,
        TogglePlayPause = 103,
        NextTrack = 104,
        PreviousTrack = 105,
        BeginSeekingBackward = 106,
        EndSeekingBackward = 107,
        BeginSeekingForward = 108,
        EndSeekingForward = 109,
    };

    int type = RemoteControl;
    int subtype = None;
};

} // namespace platform
