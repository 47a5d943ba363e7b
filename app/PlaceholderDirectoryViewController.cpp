/*
 * Lists the segues of the page's storyboard scene in a table and performs the one tapped. The page
 * is its table's data source and delegate. The row count, the row text and the tap each read
 * entries() afresh and use the row number as the index into it, so its order must stay stable
 * between calls.
 */
#include "app/PlaceholderDirectoryViewController.h"

#include "base/GWAppBaseViewController.h"
#include "platform/ClassRegistry.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(PlaceholderDirectoryViewController)

PlaceholderDirectoryViewController::PlaceholderDirectoryViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

QStringList PlaceholderDirectoryViewController::entries() const
{
    return storyboard() ? storyboard()->segueIdentifiers(storyboardIdentifier()) : QStringList();
}

void PlaceholderDirectoryViewController::viewDidLoad()
{
    m_tableView = new platform::TableView(view());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->show();
    // Called directly so that the table has its frame at once, without waiting for a layout pass.
    viewWillLayoutSubviews();
}

void PlaceholderDirectoryViewController::viewWillLayoutSubviews()
{
    // Covers a layout pass that comes while there is no table, before viewDidLoad() or after the
    // table is destroyed.
    if (!m_tableView)
        return;
    const int top = GWAppBaseViewController::contentFrameBelowBars().top();
    // A view shorter than the bars gets height 0: 50 high with top 64 would otherwise give -14.
    m_tableView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
}

int PlaceholderDirectoryViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(entries().size());
}

platform::TableViewCell* PlaceholderDirectoryViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                                   const platform::IndexPath& indexPath)
{
    static const QString identifier = QStringLiteral("entry");
    platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, identifier);
    // Set on new and reused cells alike, as a reused one still shows its former row's text.
    cell->textLabel()->setText(entries().value(indexPath.row));
    return cell;
}

void PlaceholderDirectoryViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                                 const platform::IndexPath& indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    performSegueWithIdentifier(entries().value(indexPath.row), this);
}
