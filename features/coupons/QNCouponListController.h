#pragma once

#include "base/QNBaseViewController.h"
#include "base/QNPageRequests.h"
#include "features/coupons/QNCouponDetailControllerDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/station/QNCouponListModel.h"

#include <QPointer>
#include <functional>

class QLabel;

namespace platform {
class RefreshFooter;
class RefreshHeader;
class TableView;
} // namespace platform

// A paged coupon list of "coupon/content_list" (pages of 10): pull down to refresh, pull up for
// more. A pull-down wins over a load-more in flight (its answer is dropped); otherwise one
// request at a time. Only an accepted refresh replaces the rows; the offset moves on when a page
// arrives. A short page hides the load-more footer and shows "已显示全部内容". A row
// opens the coupon's detail page with the list as its delegate. The user's own list asks for
// nothing while nobody is logged in: it stays empty under "您还没登录，请先登录", and a login or
// logout loads it again.
class QNCouponListController : public QNBaseViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public QNCouponDetailControllerDelegate {
    Q_OBJECT
public:
    enum class RequestState { Idle = 0, Refreshing = 1, LoadingMore = 2 };
    static constexpr int PageSize = 10;

    // The list's "type" field: "0" every coupon, "1" the user's.
    QNCouponListController(const QString& type, const QString& title, QObject* parent = nullptr);
    ~QNCouponListController() override;

    // Told when a fetch flow opened from this list ends (the coupon home's callback).
    void setDelegate(std::function<void(QNCouponDetailController*)> delegate) { m_delegate = std::move(delegate); }

    platform::TableView* tableView();
    const QList<QNCouponListModel>& dataArray() const { return m_dataArray; }
    RequestState requestState() const { return m_requestState; }
    int start() const { return m_requests.start(); }
    platform::RefreshHeader* refreshHeader() const { return m_header; }
    platform::RefreshFooter* refreshFooter() const { return m_footer; }

    void refreshDataSource();
    void pulledDown();
    void pulledUp();
    QLabel* tableFooterView();

    void couponDetailController(QNCouponDetailController* controller) override;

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
    void viewDidLayoutSubviews() override;
    // A reused or new row of the list's kind.
    virtual platform::TableViewCell* dequeueCell(platform::TableView* tableView) = 0;

private:
    bool isOwnList() const { return m_type == QLatin1String("1"); }
    void reloadDataSource(int start);
    void finish();

    QString m_type;
    QString m_listTitle;
    std::function<void(QNCouponDetailController*)> m_delegate;
    platform::TableView* m_tableView = nullptr;
    platform::RefreshHeader* m_header = nullptr;
    platform::RefreshFooter* m_footer = nullptr;
    RequestState m_requestState = RequestState::Idle;
    QNPageRequests m_requests{PageSize};
    QList<QNCouponListModel> m_dataArray;
    bool m_refreshWhenLoaded = false;
};
