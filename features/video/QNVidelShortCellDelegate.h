#pragma once

class QNVidelShortCell;

// What a short-video list answers for its rows; every call is optional (false: not answered).
class QNVidelShortCellDelegate {
public:
    virtual ~QNVidelShortCellDelegate() = default;
    virtual bool videlShortCellPraise(QNVidelShortCell* cell)
    {
        (void)cell;
        return false;
    }
    virtual bool videlShortCellShare(QNVidelShortCell* cell)
    {
        (void)cell;
        return false;
    }
    virtual bool videlShortCellText(QNVidelShortCell* cell)
    {
        (void)cell;
        return false;
    }
    virtual bool videlShortCellImage(QNVidelShortCell* cell)
    {
        (void)cell;
        return false;
    }
};
