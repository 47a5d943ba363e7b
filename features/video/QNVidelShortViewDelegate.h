#pragma once

class QNVidelShortView;

// Hears a short-video tile: a praise (only while a user is logged in) and a share. The text
// and picture events exist for the owners, but the tile never raises them. An override answers
// the call (returns true).
class QNVidelShortViewDelegate {
public:
    virtual ~QNVidelShortViewDelegate() = default;
    virtual bool videlShortViewPraise(QNVidelShortView* view)
    {
        (void)view;
        return false;
    }
    virtual bool videlShortViewShare(QNVidelShortView* view)
    {
        (void)view;
        return false;
    }
    virtual bool videlShortViewText(QNVidelShortView* view)
    {
        (void)view;
        return false;
    }
    virtual bool videlShortViewImage(QNVidelShortView* view)
    {
        (void)view;
        return false;
    }
};
