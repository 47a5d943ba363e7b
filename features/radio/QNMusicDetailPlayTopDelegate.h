#pragma once

// Hears which button of the on-demand header's top bar was tapped: 0 back, 1 favourite, 2 share.
class QNMusicDetailPlayTopDelegate {
public:
    virtual ~QNMusicDetailPlayTopDelegate() = default;
    virtual void musicDetailPlayTop(int tag) = 0;
};
