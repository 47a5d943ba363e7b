#pragma once

#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QStringList>

// A page that stands in for a tab's page until the page itself is built: one row for each
// segue its storyboard scene names (the row shows the segue's identifier), and a tap performs
// that segue, so the pages other features already have can be reached.
class PlaceholderDirectoryViewController : public platform::ViewController,
                                           public platform::TableViewDataSource,
                                           public platform::TableViewDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit PlaceholderDirectoryViewController(QObject* parent = nullptr);

    // The segue identifiers of the page's scene, sorted; none without a storyboard.
    QStringList entries() const;
    platform::TableView* tableView() const { return m_tableView; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    QPointer<platform::TableView> m_tableView;
};
