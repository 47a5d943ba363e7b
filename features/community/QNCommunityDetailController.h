#pragma once

#include "features/community/QNCommentCellDelegate.h"
#include "features/community/QNCommentFrames.h"
#include "features/community/QNCommentHeaderView.h"
#include "platform/RefreshFooter.h"
#include "platform/RefreshHeader.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"
#include "platform/WebView.h"
#include "platform/WebViewDelegate.h"
#include "services/station/QNCommunity.h"

#include <QPointer>
#include <memory>

// "爆料详情", the first page of a report's pager: one table of the header card, the report's HTML
// page in a web view whose row is as high as the page's body + 24 (the table does all scrolling),
// and the report's five hot comments under "热门评论", which can be praised and reported. A content
// that is not an "http" address shows "显示错误"; a page that fails to load takes the loading
// indicator away and its row stays 0 high.
class QNCommunityDetailController : public platform::ViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate,
                                    public platform::WebViewDelegate,
                                    public QNCommentCellDelegate {
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("爆料详情");
    static constexpr int HotCommentCount = 5;

    explicit QNCommunityDetailController(QObject* parent = nullptr);

    std::optional<QNCommunity> community() const { return m_community; }
    void setCommunity(const QNCommunity& community) { m_community = community; }
    QString communityIden() const { return m_communityIden; }
    void setCommunityIden(const QString& iden) { m_communityIden = iden; }

    int start() const { return m_start; }
    int count() const { return m_count; }
    double webViewHeight() const { return m_webViewHeight; }
    QList<std::shared_ptr<QNCommentFrames>> commentFrames() const { return m_commentFrames; }
    platform::TableView* tableView();
    platform::WebView* webView();
    platform::RefreshHeader* refreshHeader() const { return m_refreshHeader; }
    platform::RefreshFooter* refreshFooter() const { return m_refreshFooter; }

    // Asks for the hot comments again.
    void reloadDataSource();
    void loadCommentWithCommunityId();
    void displayCommunityDetail();
    // "左滑查看全部评论" with more than four comments, else "没有更多数据".
    QLabel* tableFooterView() const;

    void webViewDidFinishLoad(platform::WebView* webView) override;
    void webViewDidFailLoadWithError(platform::WebView* webView, const platform::Error& error) override;

    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;

    void praiseSuccessCommentId(const QString& commentId) override;
    void reportSuccess(const QString& reason, const QString& commentId) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void setupRefresh();

    std::optional<QNCommunity> m_community;
    QString m_communityIden;
    int m_start = 0;
    int m_count = 10;
    double m_webViewHeight = 0;
    quint64 m_generation = 0;
    QList<std::shared_ptr<QNCommentFrames>> m_commentFrames;
    QPointer<platform::TableView> m_tableView;
    QPointer<platform::WebView> m_webView;
    QPointer<QNCommentHeaderView> m_sectionHeader;
    QPointer<platform::RefreshHeader> m_refreshHeader;
    QPointer<platform::RefreshFooter> m_refreshFooter;
};
