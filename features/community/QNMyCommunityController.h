#pragma once

#include "base/QNBaseViewController.h"
#include "features/community/QNCommunityListLoader.h"
#include "features/community/QNMyCommunityFrames.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QLabel>
#include <QPointer>
#include <memory>

// "我的爆料": the reports the user sent, ten at a time with pull-down refresh and load-more (see
// QNCommunityListLoader), each as a card with its column, time, review badge, text and photos. A
// tapped card opens the report's pager in own-report mode ("myCommunity": no comment bar) under
// the title "爆料详情". A row is drawn 3 points shorter than its card's layout. While nobody is
// logged in the list stays empty and says so, and the login page is offered when it first shows;
// a login or logout loads the list again.
class QNMyCommunityController : public QNBaseViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr double EndLabelHeight = 44;

    Q_INVOKABLE explicit QNMyCommunityController(QObject* parent = nullptr);

    platform::TableView* tableView();
    QList<std::shared_ptr<QNMyCommunityFrames>> myCommunityFrames() const { return m_myCommunityFrames; }
    QNCommunityListLoader* loader() const { return m_loader; }
    int start() const { return m_loader ? m_loader->start() : 0; }
    int count() const { return m_loader ? m_loader->count() : QNCommunityListLoader::PageSize; }

    // A strip under the navigation bar telling how many new reports came: down and in over 0.5 s,
    // and after 1 s back up and out over 0.5 s, then gone.
    QLabel* showNewMyCommunityCount(int count);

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
    void viewDidAppear(bool animated) override;

private:
    void setupTableView();
    void setupRefresh();

    QPointer<platform::TableView> m_tableView;
    QList<std::shared_ptr<QNMyCommunityFrames>> m_myCommunityFrames;
    QPointer<QNCommunityListLoader> m_loader;
    bool m_offeredLogin = false;
};
