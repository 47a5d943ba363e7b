#pragma once

#include "base/QNBaseViewController.h"
#include "features/surveys/hotline/QNHotlineCellDelegate.h"
#include "features/surveys/hotline/QNHotlineGroup.h"
#include "platform/Error.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>

class QNHotlineSearchController;

// "便民热线": the hotline directory in groups. A row dials its number; the star adds the number
// to the logged-in user's favourites or removes it, then the directory is read again; the
// search button opens the search page over the current directory.
class QNHotlineTableViewController : public QNBaseViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public QNHotlineCellDelegate {
    Q_OBJECT
public:
    static inline const QString CollectionFlag = QStringLiteral("collection");
    static inline const QString DatabaseFailureText = QStringLiteral("本地号码簿读写失败，请稍后再试");

    Q_INVOKABLE explicit QNHotlineTableViewController(QObject* parent = nullptr);
    ~QNHotlineTableViewController() override;

    platform::TableView* tableView();
    const QNHotlineDirectory& hotlines() const { return m_hotlines; }
    QNHotlineSearchController* serachVC() const { return m_serachVC; }

    // Loads the directory; flag "collection" after a favourite change.
    void loadHotlineData(const QString& flag = {});
    void refreshCollectionWithHotline(const std::shared_ptr<QNHotline>& hotline, platform::Button* button) override;
    void call(const QString& tel);
    void rightAction();
    QWidget* tableFooterView();
    // The hint for a failed load: the database's own failure, else the network hint.
    static QString failureText(const platform::Error& error);

    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

private:
    void endRefreshing();

    QPointer<platform::TableView> m_tableView;
    QNHotlineDirectory m_hotlines;
    QPointer<QNHotlineSearchController> m_serachVC;
};
