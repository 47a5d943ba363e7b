/*
 * Declares a page that acts as data source and delegate of its own table. One list holds the
 * answer as received and a second the records converted from it; the row count and the cells come
 * from the second alone.
 */
#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/platformserver/ZRSuggestListInfo.h"

#include <QPointer>
#include <QVariantList>

// The feedback the user sent before, each with its time, loaded once per visit.
class ZRSuggestListViewController : public GWAppBaseViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
    Q_OBJECT
public:
    explicit ZRSuggestListViewController(QObject* parent = nullptr);
    ~ZRSuggestListViewController() override;

    platform::TableView* suggestListTableView() const { return m_suggestListTableView; }
    QList<ZRSuggestListInfo> feedBackArray() const { return m_feedBackArray; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    QPointer<platform::TableView> m_suggestListTableView;
    // Used to decide whether the empty tip appears and as the input of the conversion.
    QVariantList m_suggestlistArray;
    // One entry per table row, in the order of the answer; it is shorter than the raw list when
    // records were skipped.
    QList<ZRSuggestListInfo> m_feedBackArray;
};
