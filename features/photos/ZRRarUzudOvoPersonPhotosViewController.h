/*
 * Declares a page that serves two tables as their data source and delegate and tells them apart by
 * pointer in its overrides. Tables, placeholders and refresh controls are created by their getters
 * on first use, so calling such a getter can build a view. The photo lists are optional values:
 * unset means that no answer is held for the current user, while an empty list is an answer
 * without photos.
 */
#pragma once

#include "base/GWLoadingViewManager.h"
#include "base/VRTButtonsSwitchViewScrollView.h"
#include "base/ZRAppBaseViewController.h"
#include "base/ZREmptyDataShowView.h"
#include "features/photos/ZRRarUzudOvoRefreshControls.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/platformserver/ZRRarUzudOvoPhotoInfo.h"

#include <QPointer>
#include <functional>
#include <optional>

// The photo section's "个人" tab: the user's own photos with their review state (refreshed and
// paged by 15) and, on the second page, the photos the user collected (shown once). Each page
// shows its placeholder until an answer brings a photo; a row opens the photo.
class ZRRarUzudOvoPersonPhotosViewController : public ZRAppBaseViewController,
                                               public platform::TableViewDataSource,
                                               public platform::TableViewDelegate {
    Q_OBJECT
public:
    using Photos = QList<ZRRarUzudOvoPhotoInfo>;
    // Must differ from the identifier of the own photos' cells, because makeTable chooses the cell
    // class by comparing with that one.
    static inline const QString CollectCellIdentifier = QStringLiteral("CollectPhotoCellIdentifier");
    // Shown when a refresh or load-more fails; the first loading ends without a tip.
    static inline const QString LoadFailedTip = QStringLiteral("数据加载失败，请查看网络");

    // Being invokable lets Qt's meta-object system construct the page.
    Q_INVOKABLE explicit ZRRarUzudOvoPersonPhotosViewController(QObject* parent = nullptr);

    const std::optional<Photos>& minePhotosArray() const { return m_minePhotosArray; }
    const std::optional<Photos>& collectPhotosArray() const { return m_collectPhotosArray; }
    platform::TableView* minePhotoTableView();
    platform::TableView* collectPhotoTableView();
    ZREmptyDataShowView* minePhotoEmptyShowView();
    ZREmptyDataShowView* collectEmptyShowView();
    VRTButtonsSwitchViewScrollView* personPhotosView() const { return m_personPhotosView; }
    GWLoadingViewManager* collectLoadingViewManager() const { return m_collectLoadingViewManager; }
    ZRRarUzudOvoRefreshControls* refreshControls();

    void refreshControlTriggered();
    void loadMoreTriggered();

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
    // Loads the logged-in user's photos; while nobody is logged in the placeholders say so and
    // nothing is asked.
    void loadForUser();
    // Exactly the photos of the requested page go to done; the list member is left to the caller.
    void requestMinePhotos(int page, std::function<void(const Photos&)> done, std::function<void()> failed);
    void requestCollectPhotos();
    platform::TableView* makeTable(const QString& identifier);
    ZREmptyDataShowView* makeEmptyView(const char* image, const QString& line);
    void showTable(int item, platform::TableView* table);

    // Replaced by the first loading and by a refresh, extended by load-more, and unset again when
    // the login state changes.
    std::optional<Photos> m_minePhotosArray;
    std::optional<Photos> m_collectPhotosArray;
    // Guarded pointers, since these views can be deleted by the widget that holds them; a getter
    // that finds null builds the view anew.
    QPointer<platform::TableView> m_minePhotoTableView;
    QPointer<platform::TableView> m_collectPhotoTableView;
    QPointer<ZREmptyDataShowView> m_minePhotoEmptyShowView;
    QPointer<ZREmptyDataShowView> m_collectEmptyShowView;
    QPointer<VRTButtonsSwitchViewScrollView> m_personPhotosView;
    // Null until viewDidLoad creates it, so loadForUser must not run earlier for a logged-in user.
    GWLoadingViewManager* m_collectLoadingViewManager = nullptr;
    QPointer<ZRRarUzudOvoRefreshControls> m_refreshControls;
};
