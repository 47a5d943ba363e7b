#pragma once

#include "base/QNBaseViewController.h"
#include "base/QNSearchBar.h"
#include "features/surveys/hotline/QNHotlineCellDelegate.h"
#include "features/surveys/hotline/QNHotlineGroup.h"
#include "platform/SearchBarDelegate.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QLabel>
#include <QPointer>

// "搜索": finds hotlines of the directory it was given as the keyword changes, by name or
// number without regard to case, each number once; a header counts the results and a picture
// shows when there are none. A row dials; the star works as on the list page (login first).
class QNHotlineSearchController : public QNBaseViewController,
                                  public QNSearchBarSearching,
                                  public platform::SearchBarDelegate,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public QNHotlineCellDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNHotlineSearchController(QObject* parent = nullptr);

    const QNHotlineDirectory& dataSource() const { return m_dataSource; }
    void setDataSource(const QNHotlineDirectory& dataSource) { m_dataSource = dataSource; }
    const QList<std::shared_ptr<QNHotline>>& dataArray() const { return m_dataArray; }
    QString key() const { return m_key; }
    QNSearchBar* searchBar();
    platform::TableView* tableView();
    QWidget* noDataView() const { return m_noDataView; }

    // The results of a keyword over a directory (the search's own rule).
    static QList<std::shared_ptr<QNHotline>> search(const QNHotlineDirectory& directory, const QString& key);
    // "      共搜索到 n 个结果", the count in #ff7e00.
    static QString resultText(int count);

    void searchBarTextDidChange(platform::SearchBar* searchBar, const QString& text) override;
    void searchBy(const QString& text) override;
    void reloadDataSource();
    QWidget* tableHeaderView();
    void refreshCollectionWithHotline(const std::shared_ptr<QNHotline>& hotline, platform::Button* button) override;
    void call(const QString& tel);

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

private:
    QWidget* makeNoDataView();

    QNHotlineDirectory m_dataSource;
    QList<std::shared_ptr<QNHotline>> m_dataArray;
    QString m_key;
    QPointer<QNSearchBar> m_searchBar;
    QPointer<platform::TableView> m_tableView;
    QPointer<QWidget> m_noDataView;
    bool m_focusedOnce = false;
};
