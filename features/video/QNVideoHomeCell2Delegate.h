#pragma once

class QNVideoHomeCell2;

// Hears a video home section: the cell's data is the section and its selectIndex the child
// touched. An override answers the call (returns true).
class QNVideoHomeCell2Delegate {
public:
    virtual ~QNVideoHomeCell2Delegate() = default;
    // A tile of a live, on-demand or category section.
    virtual bool videoHomeCell(QNVideoHomeCell2* cell)
    {
        (void)cell;
        return false;
    }
    // The "更多" header of an on-demand or short-video section.
    virtual bool videoHomeMore(QNVideoHomeCell2* cell)
    {
        (void)cell;
        return false;
    }
    virtual bool videoHomeCellPraise(QNVideoHomeCell2* cell)
    {
        (void)cell;
        return false;
    }
    virtual bool videoHomeCellShare(QNVideoHomeCell2* cell)
    {
        (void)cell;
        return false;
    }
    virtual bool videoHomeCellText(QNVideoHomeCell2* cell)
    {
        (void)cell;
        return false;
    }
    virtual bool videoHomeCellImage(QNVideoHomeCell2* cell)
    {
        (void)cell;
        return false;
    }
};
