#pragma once

// Hears the earlier inline header bar's play and full-screen buttons. An override answers the
// call (returns true).
class QNVideoDetailHeaderBarDelegate {
public:
    virtual ~QNVideoDetailHeaderBarDelegate() = default;
    virtual bool videoDetailHeaderBarPlay() { return false; }
    virtual bool videoDetailHeaderBarFull() { return false; }
};
