#pragma once

#include "base/QNBaseViewController.h"
#include "base/QNSearchBar.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/station/QNAudioSearch_vodModel.h"
#include "services/station/QNPagedList.h"

#include <QList>
#include <QPointer>
#include <memory>

namespace platform {
class AttributedLabel;
class TableView;
} // namespace platform

// The audio search ("搜索"): a search bar above the results, ten at a time with pull-down refresh
// and load-more under the stored keyword, a header telling how many results the list holds, and
// the no-result picture with "亲，再尝试一下其他的关键字吧" over an empty list. A new search empties
// the list at once; answers for an older keyword are dropped; without a keyword a pull-down asks
// for nothing. A result opens the audio detail pager.
class QNAudioSearch_vodController : public QNBaseViewController,
                                    public QNSearchBarSearching,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNAudioSearch_vodController(QObject* parent = nullptr);
    ~QNAudioSearch_vodController() override;

    int start() const;
    int count() const;
    bool isEnd() const;
    QString key() const { return m_key; }
    QList<std::shared_ptr<QNAudioSearch_vodModel>> dataArray() const { return m_dataArray; }
    QNSearchBar* searchBar();
    platform::TableView* tableView();
    QWidget* noDataView() const { return m_noDataView; }
    QNPagedList* paging() const { return m_paging; }

    void searchBy(const QString& text) override;
    // Fills the list with generated results from start instead of asking the station.
    void reloadDataSourceTest();
    void setupRefresh();
    QWidget* tableHeaderView();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    QString m_key;
    QList<std::shared_ptr<QNAudioSearch_vodModel>> m_dataArray;
    QPointer<QNSearchBar> m_searchBar;
    QPointer<platform::TableView> m_tableView;
    QPointer<QWidget> m_noDataView;
    QPointer<QNPagedList> m_paging;
    int m_testStart = 0;
};
