/*
 * Declares the travel landing page, which serves as its own table's data source and delegate and
 * also receives the category taps of the header above the rows. The table pulls row counts, cells
 * and heights through the overrides, while a pager and the list of layout objects hold the page's
 * loading state and content. The table and the header are widgets kept in weak pointers, so code
 * here has to expect either to be null.
 */
#pragma once

#include "base/QNBaseViewController.h"
#include "features/travel/QNTravelContentFrames.h"
#include "features/travel/QNTravelHeaderView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QList>
#include <QPointer>

class QNTravelContentPager;

namespace platform {
class TableView;
}

// "旅游资讯": the banner and the four category buttons over the route strategies ("线路攻略"),
// ten a page. A category opens its list, a strategy its detail; the banner runs while the page
// is shown and ends when the page leaves.
class QNTravelHomeViewController : public QNBaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public QNTravelHeaderViewDelegate {
    Q_OBJECT
public:
    // Q_INVOKABLE lets Qt's meta-object system construct the page by its class, and that call
    // needs the single QObject parent argument kept as it is.
    Q_INVOKABLE explicit QNTravelHomeViewController(QObject* parent = nullptr);
    ~QNTravelHomeViewController() override;

    platform::TableView* tableView();
    // Null before a header is set and again after the header widget is destroyed, because m_header
    // is a QPointer.
    QNTravelHeaderView* header() const { return m_header; }
    QNTravelContentPager* pager() const { return m_pager; }
    int start() const;
    int count() const;
    // Hands out a reference to the page's own list, so it follows later changes and is valid only
    // as long as the controller.
    const QList<QNTravelContentFrames>& travelContentFrames() const { return m_travelContentFrames; }

    // The next page of strategies.
    void loadTravelContent();
    void clickFunctionBtnWithTravelType(int type) override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    void didHighlightRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didUnhighlightRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void push(platform::ViewController* page);

    QPointer<platform::TableView> m_tableView;
    QPointer<QNTravelHeaderView> m_header;
    // A plain pointer that starts as null, so pager() can return null; unlike the two QPointers
    // above, it is not reset when its object is destroyed.
    QNTravelContentPager* m_pager = nullptr;
    QList<QNTravelContentFrames> m_travelContentFrames;
};
