#pragma once

#include <QPointF>

class QNAudioVod_detaiCell;

// The host of a programme cell. The cell tells only a host that answers the message (answers()
// true for it); the defaults answer none.
class QNAudioVod_detaiCellDelegate {
public:
    enum class Message { Changed, Praise, Coupon, Ji };

    virtual ~QNAudioVod_detaiCellDelegate() = default;
    virtual bool answers(Message message) const
    {
        (void)message;
        return false;
    }
    // The view kind or the segment changed (the host reloads its table).
    virtual void audioVod_detaiCell(QNAudioVod_detaiCell* cell) { (void)cell; }
    // The user praised the programme (the host sends "audio/like").
    virtual void audioVod_detaiCellPraise(QNAudioVod_detaiCell* cell) { (void)cell; }
    // The coupon button was tapped at a point of the key window.
    virtual void audioVod_detaiCellCoupon(QNAudioVod_detaiCell* cell, const QPointF& touchInWindow)
    {
        (void)cell;
        (void)touchInWindow;
    }
    // The current episode changed (the host plays episode ji).
    virtual void audioVod_detaiCellJi(QNAudioVod_detaiCell* cell) { (void)cell; }
};
