#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/Error.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>
#include <QVariantList>

class PRRefreshControl;
class ZRRoadSearchField;

namespace platform {
class Button;
class TableView;
} // namespace platform

// "全部道路": every road-condition report, page by page, and a keyword search over them, in one
// table of road cells; a row opens the report's detail (segue "RoadConditionDetail"). Opened by
// the road lists with the search text as searchString (then it searches at once). The full list
// and the search keep their own rows and page counters, so leaving a search shows the full list
// as it was.
//
// Paging: the full list comes 100 a page, the search 10 a page (its first two pages at once);
// loading more asks for the page after the last one that arrived, in the size of its first page,
// and adds only reports not listed yet. The answers of a search that a newer one replaced are
// dropped.
class ZRAllRoadListViewController : public GWAppBaseViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString searchString READ searchString WRITE setSearchString)
public:
    static constexpr int AllRoadsPageSize = 100;
    static constexpr int SearchPageSize = 10;

    explicit ZRAllRoadListViewController(QObject* parent = nullptr);
    ~ZRAllRoadListViewController() override;

    QString searchString() const { return m_searchString; }
    void setSearchString(const QString& text) { m_searchString = text; }

    void reloadTwoPageAllRoadCondition();
    void reloadTwoPageSearchRoadConditionWithKeyword(const QString& keyword);
    void searchButtonTouched();
    void searchFieldEditingChanged(const QString& text);
    void locationButtonTouched();
    void loadingMore();

    bool isSearch() const { return m_isSearch; }
    QVariantList allRoadList() const { return m_allRoadList; }
    QVariantList searchRoadList() const { return m_searchRoadList; }
    int refreshNumber() const { return m_refreshNumber; }
    int searchRefreshNumber() const { return m_searchRefreshNumber; }
    ZRRoadSearchField* searchTextField() const { return m_searchTextField; }
    platform::Button* searchButton() const { return m_searchButton; }
    platform::TableView* allRoadListTableView() const { return m_allRoadListTableView; }
    PRRefreshControl* refreshControl();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool decelerate) override;
    void prepareForSegue(platform::StoryboardSegue& segue, QObject* sender) override;

protected:
    void viewDidLoad() override;

private:
    // Loads a page; handles exactly one of its answers, with the request's own number.
    void requestPage(int page, int pageSize, const QString& keyword,
                     std::function<void(const QVariantList& records)> success,
                     std::function<void(const platform::Error& error)> failure);
    static void appendNew(QVariantList& list, const QVariantList& records);
    QVariantList& listInUse() { return m_isSearch ? m_searchRoadList : m_allRoadList; }

    QString m_searchString;
    QPointer<ZRRoadSearchField> m_searchTextField;
    QPointer<platform::TableView> m_allRoadListTableView;
    QPointer<platform::Button> m_searchButton;
    QPointer<platform::Button> m_locationButton;
    QPointer<PRRefreshControl> m_refreshControl;
    QVariantList m_allRoadList;
    QVariantList m_searchRoadList;
    bool m_isSearch = false;
    int m_refreshNumber = 1;
    int m_searchRefreshNumber = 1;
    quint64 m_searchGeneration = 0;
    quint64 m_allGeneration = 0;
    QVariant m_segueSender;
};
