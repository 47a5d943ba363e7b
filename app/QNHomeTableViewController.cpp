#include "app/QNHomeTableViewController.h"

#include "base/QNBarButtonItemExtension.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QLabel>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNHomeTableViewController)

namespace {

void fill(QWidget* widget, const QColor& colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
}

} // namespace

QNHomeTableViewController::QNHomeTableViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

platform::ViewController* QNHomeTableViewController::newPlaceholderPage()
{
    auto* page = new platform::ViewController;
    fill(page->view(), Qt::red);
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
    return qobject_cast<platform::TableView*>(view());
}

void QNHomeTableViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    fill(view(), Qt::red);
    fill(tableView()->viewport(), Qt::red);
    navigationItem()->setLeftBarButtonItem(
        QNBarButtonItemExtension::barButtonItemWithImageName(QString(), QString(), this, [this] { friendsearch(); }));
    navigationItem()->setRightBarButtonItem(
        QNBarButtonItemExtension::barButtonItemWithImageName(QString(), QString(), this, [this] { pop(); }));
    auto* label = new QLabel(QStringLiteral("首页"));
    label->setGeometry(100, 100, 100, 100);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    tableView()->addSubview(label);
    label->show();
}

int QNHomeTableViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return 20;
}

platform::TableViewCell* QNHomeTableViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                        const platform::IndexPath& indexPath)
{
    const QString identifier = QStringLiteral("cell");
    platform::TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new platform::TableViewCell(platform::TableViewCell::Style::Subtitle, identifier);
    cell->textLabel()->setText(QStringLiteral("text---%1").arg(indexPath.row));
    return cell;
}

void QNHomeTableViewController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    if (platform::NavigationController* nav = navigationController())
        nav->pushViewController(newPlaceholderPage(), true);
}
