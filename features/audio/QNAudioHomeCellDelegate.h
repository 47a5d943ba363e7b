#pragma once

class QNAudioHomeCell;

// Hears the earlier audio home row: the cell's data is the row's group and its selectIndex the
// item tapped. Both calls are optional.
class QNAudioHomeCellDelegate {
public:
    virtual ~QNAudioHomeCellDelegate() = default;
    virtual void audioHomeCell(QNAudioHomeCell* cell) { (void)cell; }
    virtual void audioHomeMore(QNAudioHomeCell* cell) { (void)cell; }
};
