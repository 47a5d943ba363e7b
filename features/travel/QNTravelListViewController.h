/*
 * Declares the list page of one travel category, which is both data source and delegate of its
 * table. The opener sets the type, loading the view creates the pager, and the pager's callbacks
 * fill the list of layout objects from which the table's questions are answered.
 */
#pragma once

#include "base/QNBaseViewController.h"
#include "features/travel/QNTravelSceneFrames.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QList>
#include <QPointer>

class QNTravelContentPager;

namespace platform {
class TableView;
}

// The items of one travel category, ten a page; the opener sets type and the title. A row
// opens the item's content detail, titled by the category.
class QNTravelListViewController : public QNBaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(int type READ type WRITE setType)
public:
    // Being invokable, the constructor can be called through Qt's meta-object system, and the type
    // property above can then be set by name on the new page.
    Q_INVOKABLE explicit QNTravelListViewController(QObject* parent = nullptr);

    int type() const { return m_type; }
    // Before the view loads.
    void setType(int type) { m_type = type; }
    int start() const;
    int count() const;
    // Creates the table on the first call, which is why this accessor is not const.
    platform::TableView* tableView();
    // Null until viewDidLoad() has run.
    QNTravelContentPager* pager() const { return m_pager; }
    const QList<QNTravelSceneFrames>& travelSceneFrames() const { return m_travelSceneFrames; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didHighlightRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didUnhighlightRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    int m_type = 0;
    QPointer<platform::TableView> m_tableView;
    QNTravelContentPager* m_pager = nullptr;
    // The index here is the table's row number. The pager's callbacks empty this list and append
    // to it, so a reference from travelSceneFrames() sees those changes.
    QList<QNTravelSceneFrames> m_travelSceneFrames;
};
