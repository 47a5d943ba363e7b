#pragma once

class QNVideoTopVBar;

// Hears the full-screen side bar's back tap. An override answers the call (returns true).
class QNVideoTopVBarDelegate {
public:
    virtual ~QNVideoTopVBarDelegate() = default;
    virtual bool videoTopVBar(QNVideoTopVBar* bar)
    {
        (void)bar;
        return false;
    }
};
