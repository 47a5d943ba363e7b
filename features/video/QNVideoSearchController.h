#pragma once

#include "platform/TableView.h"
#include "services/station/QNPagedList.h"

#include "base/QNBaseViewController.h"
#include "base/QNSearchBar.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/station/QNVideoSearchVodModel.h"

#include <QList>
#include <QPointer>
#include <memory>

// "搜索": the station's programmes on demand by keyword ("video/search_vod", 10 a page), under
// a header that counts the results shown; with none a "no result" picture covers the list. A
// new search empties the list at once; without a keyword nothing is asked for. A row opens the
// on-demand pager.
class QNVideoSearchController : public QNBaseViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate,
                                public QNSearchBarSearching {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNVideoSearchController(QObject* parent = nullptr);
    ~QNVideoSearchController() override;

    QString key() const { return m_key; }
    QList<std::shared_ptr<QNVideoSearchVodModel>> dataArray() const { return m_dataArray; }
    QNSearchBar* searchBar();
    platform::TableView* tableView();
    QWidget* noDataView() const { return m_noDataView; }
    QNPagedList* paging() const { return m_paging; }

    void searchBy(const QString& text) override;
    QWidget* tableHeaderView();
    // The result header: "      共搜索到", the count, "个结果", a line under it.
    static QWidget* resultHeader(qsizetype count);
    // The "no result" view over the table's frame, in parent.
    static QWidget* makeNoDataView(QWidget* parent, const QRect& frame);
    // The search bar (44 high, 50 from 414) under the bars and the table below it.
    static void layoutSearchPage(platform::ViewController* page, QWidget* bar, QWidget* table, QWidget* noData);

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
    QList<std::shared_ptr<QNVideoSearchVodModel>> m_dataArray;
    QPointer<QNSearchBar> m_searchBar;
    QPointer<platform::TableView> m_tableView;
    QPointer<QWidget> m_noDataView;
    QPointer<QNPagedList> m_paging;
};
