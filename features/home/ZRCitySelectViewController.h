#pragma once

#include "base/GWAppBaseViewController.h"
#include "features/home/ZRCitySearchIndex.h"
#include "platform/Button.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/TextField.h"

#include <QPointer>
#include <QStringList>
#include <optional>

class ZRCitySelectViewDelegate;

// "选择城市": the platform's city list grouped by province, a search by name or pinyin, and a
// letter panel listing the cities whose pinyin starts with a letter. A tapped city goes to the
// delegate, which closes the page; without one, to the QObject in the "delegate" property (a page
// that opened this one through the class registry) through its invokable selectCity(ZRCityInfo).
// The answer is also kept as ZRAppData's provinceInfo.
class ZRCitySelectViewController : public GWAppBaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int PanelButtonTag = 10001;
    static constexpr int FirstLetterTag = 1000;
    static constexpr int AllCitiesTag = 1026;
    static constexpr int CityLabelTag = 3001;

    explicit ZRCitySelectViewController(QObject* parent = nullptr);
    ~ZRCitySelectViewController() override;

    ZRCitySelectViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(ZRCitySelectViewDelegate* delegate) { m_delegate = delegate; }

    void seacrhAction();
    void btnAction(int tag);
    void updateLabelUsingContentsOfTextField();
    void filterContentForSearchText(const QString& text);
    std::optional<ZRProvinceInfo> getProvinceInfo(int index) const;

    bool isSearching() const { return m_isSearch; }
    bool isPanelOpen() const { return m_isPanelOpen; }
    QStringList searchResults() const { return m_searchResults; }
    platform::TableView* tableView() const { return m_tableView; }
    platform::TextField* searchField() const { return m_searchField; }
    platform::Button* panelButton() const { return m_panelButton; }
    QWidget* letterPanel() const { return m_letterPanel; }

    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addSearch();
    void addSearchView();
    void closePanel();
    void restoreTableFrame();
    std::optional<ZRCityInfo> cityAt(const platform::IndexPath& indexPath) const;

    ZRCitySelectViewDelegate* m_delegate = nullptr;
    QPointer<platform::TableView> m_tableView;
    QPointer<platform::TextField> m_searchField;
    QPointer<platform::Button> m_panelButton;
    QPointer<QWidget> m_letterPanel;
    QList<ZRProvinceInfo> m_provinceList;
    ZRCitySearchIndex m_index;
    QStringList m_searchResults;
    bool m_isPanelOpen = false;
    bool m_isSearch = false;
};
