#pragma once

class QNVidelCategoryCell;

class QNVidelCategoryCellDelegate {
public:
    virtual ~QNVidelCategoryCellDelegate() = default;
    // A button of the row: the cell's selectIndex is its place in the row.
    virtual bool videlCategoryCell(QNVidelCategoryCell* cell)
    {
        (void)cell;
        return false;
    }
};
