#pragma once

#include "platform/IndexPath.h"

namespace platform {

class TableView;
class TableViewCell;

// Where a table's rows come from.
class TableViewDataSource {
public:
    enum class EditingStyle { None, Delete };

    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView* tableView)
    {
        (void)tableView;
        return 1;
    }
    virtual int numberOfRowsInSection(TableView* tableView, int section) = 0;
    // The cell for a row, as a rule from TableView::dequeueReusableCell().
    virtual TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) = 0;
    // Rows that offer deletion (swipe or editing mode); none unless overridden.
    virtual bool canEditRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
    {
        (void)tableView;
        (void)indexPath;
        return false;
    }
    // The user confirmed the deletion of a row: update the data, then reload or delete rows.
    virtual void commitEditingStyle(TableView* tableView, EditingStyle style, const IndexPath& indexPath)
    {
        (void)tableView;
        (void)style;
        (void)indexPath;
    }
};

} // namespace platform
