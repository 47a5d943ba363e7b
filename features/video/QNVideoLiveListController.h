#pragma once

#include "base/QNBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/station/QNPagedList.h"
#include "services/station/QNVideoLiveListModel.h"

#include <QList>
#include <QPointer>

namespace platform {
class TableView;
}

// The station's live television channels, "视频直播", ten a page with pull-down refresh and
// load-more; the end of the list hides the footer and shows "已显示全部内容". A row opens the
// channel's live page.
class QNVideoLiveListController : public QNBaseViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
    Q_OBJECT
public:
    Q_INVOKABLE explicit QNVideoLiveListController(QObject* parent = nullptr);
    ~QNVideoLiveListController() override;

    QList<QNVideoLiveListModel> dataArray() const { return m_dataArray; }
    platform::TableView* tableView();
    QNPagedList* paging() const { return m_paging; }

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
    QList<QNVideoLiveListModel> m_dataArray;
    QPointer<platform::TableView> m_tableView;
    QPointer<QNPagedList> m_paging;
};
