/*
 * Shows a table as the page's own view, with a fixed number of rows that each push a new plain
 * page. loadView() makes the table and installs it as the view, so tableView() is just a cast of
 * view(), and viewDidLoad() decorates that same object. The page keeps no data: each row's text
 * comes from its number.
 */
#include "app/QNHomeTableViewController.h"

#include "base/QNBarButtonItemExtension.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/ViewColors.h"

#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNHomeTableViewController)

QNHomeTableViewController::QNHomeTableViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

// The page is returned without a parent, so the caller owns it until it hands it on.
platform::ViewController* QNHomeTableViewController::newPlaceholderPage()
{
    auto* page = new platform::ViewController;
    platform::ViewColors::setBackgroundColor(page->view(), Qt::red);
    page->setTitle(QStringLiteral("新控制器"));
    return page;
}

void QNHomeTableViewController::loadView()
{
    auto* table = new platform::TableView;
    table->setDataSource(this);
    table->setDelegate(this);
    setView(table);
}

platform::TableView* QNHomeTableViewController::tableView()
{
    // The cast succeeds because loadView() installs a TableView. viewDidLoad() uses the result
    // without a test, so loadView() must go on doing so.
    return qobject_cast<platform::TableView*>(view());
}

void QNHomeTableViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), Qt::red);
    // The viewport covers the middle of the table, so it gets the colour as well as the table.
    platform::ViewColors::setBackgroundColor(tableView()->viewport(), Qt::red);
    navigationItem()->setLeftBarButtonItem(
        QNBarButtonItemExtension::barButtonItemWithImageName(QString(), QString(), this, [this] { friendsearch(); }));
    navigationItem()->setRightBarButtonItem(
        QNBarButtonItemExtension::barButtonItemWithImageName(QString(), QString(), this, [this] { pop(); }));
    auto* label = new QLabel(QStringLiteral("首页"));
    label->setGeometry(100, 100, 100, 100);
    platform::ViewColors::setTextColor(label, Qt::black);
    tableView()->addSubview(label);
    label->show();
}

int QNHomeTableViewController::numberOfRowsInSection(platform::TableView*, int)
{
    // Rows run from 0 to 19, so the last one reads "text---19".
    return 20;
}

platform::TableViewCell* QNHomeTableViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                          const platform::IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("cell");
    // The same identifier must be used here and in the constructor below, or no cell would be
    // found for reuse.
    platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new platform::TableViewCell(platform::TableViewCell::Style::Subtitle, identifier);
    cell->textLabel()->setText(QStringLiteral("text---%1").arg(indexPath.row));
    return cell;
}

void QNHomeTableViewController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    // The page is made only when there is a stack to take it, so there is nothing to delete
    // otherwise.
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(newPlaceholderPage(), true);
}
