#pragma once

class QNAudioHomeCell2;

// Hears an audio home row: the cell's data is the row's group and its selectIndex the item
// touched. An override answers the call (returns true); the row takes back the index it set
// when the call goes unanswered.
class QNAudioHomeCell2Delegate {
public:
    virtual ~QNAudioHomeCell2Delegate() = default;
    // A tile of a group or of the category row.
    virtual bool audioHomeCell(QNAudioHomeCell2* cell)
    {
        (void)cell;
        return false;
    }
    // The title bar of a group.
    virtual bool audioHomeMore(QNAudioHomeCell2* cell)
    {
        (void)cell;
        return false;
    }
};
