#pragma once

// The page hosting the earlier inline header: its full-screen button.
class QNVideoDetailHeaderViewDelegate {
public:
    virtual ~QNVideoDetailHeaderViewDelegate() = default;
    virtual bool videoDetailHeaderViewFull() { return false; }
};
