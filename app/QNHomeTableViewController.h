#pragma once

#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"

namespace platform {
class TableView;
}

// The module shell's home placeholder: a red table of twenty rows "text---<row>" under a
// "首页" label; a row opens an empty red page titled "新控制器". Its two bar items do nothing.
class QNHomeTableViewController : public platform::ViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNHomeTableViewController(QObject* parent = nullptr);

    platform::TableView* tableView();
    void friendsearch() {}
    void pop() {}

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

    // A plain red page titled "新控制器" (the placeholders open one).
    static platform::ViewController* newPlaceholderPage();

protected:
    void loadView() override;
    void viewDidLoad() override;
};
