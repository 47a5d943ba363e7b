#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewDelegateFlowLayout.h"
#include "services/platformserver/ZRAppItem.h"

#include <QPointer>
#include <memory>

// The product line's discovery page: the current city's server app items as a grid of icons,
// each opened through the app-item router. The grid is asked for again whenever the page is
// about to show for a city other than the one it was last asked for.
class ZRDorvaneDiscoveryViewController : public GWAppBaseViewController,
                                         public platform::CollectionViewDataSource,
                                         public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ZRDorvaneDiscoveryViewController(QObject* parent = nullptr);
    ~ZRDorvaneDiscoveryViewController() override;

    platform::CollectionView* collectionView() const { return m_collectionView; }
    QString currentCityCode() const { return m_currentCityCode; }
    QList<ZRAppItem> discoveryAppItems() const { return m_discoveryAppItems; }
    ZRAppItem appItemAtIndexPath(const platform::IndexPath& indexPath) const;

    void mainPageAppNetworkRequest();
    void reloadWhenError() override;

    int numberOfItemsInSection(platform::CollectionView* collectionView, int section) override;
    platform::CollectionViewCell* cellForItemAtIndexPath(platform::CollectionView* collectionView,
                                                         const platform::IndexPath& indexPath) override;
    platform::CollectionReusableView* viewForSupplementaryElementOfKind(platform::CollectionView* collectionView,
                                                                        const QString& kind,
                                                                        const platform::IndexPath& indexPath) override;
    // A square of floor(screen width / 4) points; a header of half a point.
    std::optional<QSizeF> sizeForItemAtIndexPath(platform::CollectionView* collectionView,
                                                 platform::CollectionViewFlowLayout* layout,
                                                 const platform::IndexPath& indexPath) override;
    std::optional<QSizeF> referenceSizeForHeaderInSection(platform::CollectionView* collectionView,
                                                          platform::CollectionViewFlowLayout* layout,
                                                          int section) override;
    void didSelectItemAtIndexPath(platform::CollectionView* collectionView,
                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    QPointer<platform::CollectionView> m_collectionView;
    QString m_currentCityCode;
    QList<ZRAppItem> m_discoveryAppItems;
};
