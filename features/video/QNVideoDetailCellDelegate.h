#pragma once

class QNVideoDetailCell;

namespace platform {
class MoviePlayer;
}

// What a detail page answers for its detail cell; every call is optional (false: not answered).
class QNVideoDetailCellDelegate {
public:
    virtual ~QNVideoDetailCellDelegate() = default;
    // The layout kind or the chosen segment changed: the host reloads its table.
    virtual bool videoDetailCell(QNVideoDetailCell* cell)
    {
        (void)cell;
        return false;
    }
    virtual bool videoDetailCellPraise(QNVideoDetailCell* cell)
    {
        (void)cell;
        return false;
    }
    // The record's ji changed: the host plays that episode.
    virtual bool videoDetailCellJi(QNVideoDetailCell* cell)
    {
        (void)cell;
        return false;
    }
    // The coupon button at a point of the key window.
    virtual bool videoDetailCellCoupon(QNVideoDetailCell* cell, const QPointF& windowPoint)
    {
        (void)cell;
        (void)windowPoint;
        return false;
    }
    // The host's own player: only its end moves the episodes on.
    virtual platform::MoviePlayer* videoDetailCellPlayer(QNVideoDetailCell* cell)
    {
        (void)cell;
        return nullptr;
    }
};
