#pragma once

class QNVideoDetailPlayView;

// What a host of the player view answers; every call is optional (false: not answered).
class QNVideoDetailPlayViewDelegate {
public:
    virtual ~QNVideoDetailPlayViewDelegate() = default;
    // The top bar's tag: 0 back, 1 favourite, 2 share.
    virtual bool videoDetailPlayView(int tag)
    {
        (void)tag;
        return false;
    }
    // The bottom bar's full-screen button.
    virtual bool videoDetailPlayViewFull(QNVideoDetailPlayView* view)
    {
        (void)view;
        return false;
    }
};
