#pragma once

// Hears which button of the on-demand header was tapped: 0 back, 1 favourite, 2 share.
class QNMusicDetailPlayViewDelegate {
public:
    virtual ~QNMusicDetailPlayViewDelegate() = default;
    virtual void musicDetailPlayView(int tag) = 0;
};
