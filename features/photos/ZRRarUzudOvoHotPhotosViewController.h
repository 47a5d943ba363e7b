#pragma once

#include "base/GWRefreshScrollViewController.h"
#include "base/MKMasonryViewLayoutDelegate.h"

#include <QPointer>
#include <memory>

class ZRAppItem;
class ZRRarUzudOvoPhotoInfoStore;

namespace platform {
class CollectionView;
}

// The "热门" tab: the hot photos in three masonry columns from the section state's store (so the
// last photos show at once and outlive the page), with pull-down refresh and load-more; a tile
// opens the photo's detail. Every request names the current user.
class ZRRarUzudOvoHotPhotosViewController : public GWRefreshScrollViewController, public MKMasonryViewLayoutDelegate {
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<ZRAppItem> appItem READ appItem WRITE setAppItem)
public:
    static inline const QString CellIdentifier = QStringLiteral("Cell");
    static inline const QString FailedTip = QStringLiteral("网络不给力");

    Q_INVOKABLE explicit ZRRarUzudOvoHotPhotosViewController(QObject* parent = nullptr);

    std::shared_ptr<ZRAppItem> appItem() const { return m_appItem; }
    void setAppItem(std::shared_ptr<ZRAppItem> appItem) { m_appItem = std::move(appItem); }
    ZRRarUzudOvoPhotoInfoStore* photoInfoStore() const { return m_photoInfoStore; }
    platform::CollectionView* collectionView();
    platform::ScrollView* scrollView() override;

    // The tile height: the screen's width × 1.2 × the ratio of the nine-tile cycle.
    static double tileHeight(int item);

    void pullDownRefreshControlTriggered(PRRefreshControl* control) override;
    void loadMoreRefreshControlTriggered(PRRefreshControl* control) override;
    double heightForItemAtIndexPath(platform::CollectionView* collectionView, MKMasonryViewLayout* layout,
                                    const platform::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView* collectionView,
                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void nameTheUser();

    std::shared_ptr<ZRAppItem> m_appItem;
    QPointer<ZRRarUzudOvoPhotoInfoStore> m_photoInfoStore;
    QPointer<platform::CollectionView> m_collectionView;
};
