#pragma once

#include "base/VRTBannerScrollViewDelegate.h"
#include "base/ZRAppBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/camera/VRTAction.h"
#include "services/camera/VRTSceneryBanner.h"

#include <QList>
#include <QPointer>
#include <QSet>

class GWLoadingViewManager;
class PRRefreshControl;
class VRTBannerScrollView;

namespace platform {
class TableView;
}

// "风景": scenery banners over the recommended sceneries, which grow page by page as the user
// pulls past the end. A banner opens its camera's video page; a scenery opens its cameras.
// Sceneries already listed are skipped and an empty page ends the list.
class VRTSceneryViewController : public ZRAppBaseViewController,
                                 public VRTBannerScrollViewDelegate,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int RowHeight = 62;
    static inline const QString TypeCode = QStringLiteral("1001");
    static inline const QString PageSize = QStringLiteral("10");

    Q_INVOKABLE explicit VRTSceneryViewController(QObject* parent = nullptr);

    VRTBannerScrollView* bannersScrollView() const { return m_bannersScrollView; }
    GWLoadingViewManager* bannerLoadingViewManager() const { return m_bannerLoadingViewManager; }
    platform::TableView* hotSceneryTableView() const { return m_hotSceneryTableView; }
    PRRefreshControl* refreshControl() const { return m_refreshControl; }
    QList<VRTSceneryBanner> sceneryBannerList() const { return m_sceneryBannerList; }
    QList<VRTAction> actionList() const { return m_actionList; }
    // True once a page came back empty: the footer asks no more.
    bool reachedEnd() const { return m_reachedEnd; }

    // The search item: the search scene of the storyboard "Scenery".
    void openSearchPage();
    // The load-more footer's action: the page after the last scenery.
    void loadingMore();

    void bannerScrollViewDidSelectedAtIndex(VRTBannerScrollView* bannerScrollView, int index) override;
    void placeholderSelectedInBannerScrollView(VRTBannerScrollView* bannerScrollView) override;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool decelerate) override;

protected:
    void viewDidLoad() override;

private:
    void requestBanners();
    // The page after cursor (empty: the first page); first tells which overlay or footer ends.
    void requestSceneries(bool first);
    // Appends the sceneries not listed yet; an empty page ends the list.
    void appendSceneries(const QList<VRTAction>& sceneries);

    VRTBannerScrollView* m_bannersScrollView = nullptr;
    GWLoadingViewManager* m_bannerLoadingViewManager = nullptr;
    platform::TableView* m_hotSceneryTableView = nullptr;
    PRRefreshControl* m_refreshControl = nullptr;
    QList<VRTSceneryBanner> m_sceneryBannerList;
    QList<VRTAction> m_actionList;
    QSet<QString> m_listedActionIds;
    bool m_bannersLoadedOnce = false;
    bool m_reachedEnd = false;
};
