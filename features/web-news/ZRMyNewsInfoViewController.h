#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/platformserver/ZRNewsInfo.h"

#include <QList>
#include <QPointer>

// The user's collected news, in the order of collection, with the news rows. It always shows
// and edits the collection the application state holds now (a login replaces that list), so a
// removal by swipe takes every item of that id out of the current collection; it reloads each
// time it appears, showing what the detail page collected or took back.
class ZRMyNewsInfoViewController : public GWAppBaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ZRMyNewsInfoViewController(QObject* parent = nullptr);
    ~ZRMyNewsInfoViewController() override;

    // userCollectNewsList of the application state.
    static QList<ZRNewsInfo>& voInfoList();
    platform::TableView* consultationListView() const { return m_consultationListView; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void commitEditingStyle(platform::TableView* tableView, EditingStyle style,
                            const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QPointer<platform::TableView> m_consultationListView;
};
