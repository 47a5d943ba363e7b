#pragma once

#include "platform/IndexPath.h"
#include "platform/ScrollViewDelegate.h"

#include <optional>

class QWidget;

namespace platform {

class TableView;

// Row heights, section headers and selection of a table; every answer is optional
// (std::nullopt / nullptr: the table's default).
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<double> heightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
    {
        (void)tableView;
        (void)indexPath;
        return std::nullopt;
    }
    virtual std::optional<double> heightForHeaderInSection(TableView* tableView, int section)
    {
        (void)tableView;
        (void)section;
        return std::nullopt;
    }
    // The view of the section's header; the table takes it and deletes it at the next reload
    // unless it is given again then (a delegate may keep its header views across reloads).
    virtual QWidget* viewForHeaderInSection(TableView* tableView, int section)
    {
        (void)tableView;
        (void)section;
        return nullptr;
    }
    // A press on a row begins (highlight) and ends (unhighlight, before any selection).
    virtual void didHighlightRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
    {
        (void)tableView;
        (void)indexPath;
    }
    virtual void didUnhighlightRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
    {
        (void)tableView;
        (void)indexPath;
    }
    virtual void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
    {
        (void)tableView;
        (void)indexPath;
    }
    virtual void didDeselectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
    {
        (void)tableView;
        (void)indexPath;
    }
};

} // namespace platform
