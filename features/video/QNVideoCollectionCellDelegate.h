#pragma once

class QNVideoCollectionCell;

class QNVideoCollectionCellDelegate {
public:
    virtual ~QNVideoCollectionCellDelegate() = default;
    // A tile of the row: the cell's selectIndex is its place in the row.
    virtual bool videoCollectionCell(QNVideoCollectionCell* cell)
    {
        (void)cell;
        return false;
    }
};
