#pragma once

#include "base/GWAppBaseViewController.h"
#include "base/VRTSearchTextFieldAndButtonDelegate.h"
#include "platform/CollectionViewDataSource.h"
#include "platform/CollectionViewDelegateFlowLayout.h"
#include "services/camera/VRTArea.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class QLabel;
class VRTSearchTextFieldAndButtonView;
class ZRCityInfo;

namespace platform {
class Button;
class CollectionView;
} // namespace platform

// "找景点": a keyword search bar over a grid of the two A-levels and the hot cities, with a city
// row whose button opens the city picker. A level, a keyword, a hot city or a picked city opens
// its list of sceneries.
class VRTScenerySearchViewController : public GWAppBaseViewController,
                                       public VRTSearchTextFieldAndButtonDelegate,
                                       public platform::CollectionViewDataSource,
                                       public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static constexpr int CityRowHeight = 40;
    static constexpr int ItemHeight = 34;
    static constexpr int HeaderHeight = 34;

    Q_INVOKABLE explicit VRTScenerySearchViewController(QObject* parent = nullptr);

    // Made, set up and pinned under the bars on first use.
    VRTSearchTextFieldAndButtonView* searchTextFieldAndButtonView();
    platform::CollectionView* scenerySearchCollectionView() const { return m_scenerySearchCollectionView; }
    QList<VRTArea> hotCities() const { return m_hotCities; }
    QStringList sceneryTypes() const { return m_sceneryTypes; }
    platform::Button* currentCityButton() const { return m_currentCityButton; }
    platform::Button* selectCityButton() const { return m_selectCityButton; }
    QLabel* cityLocationLabel() const { return m_cityLocationLabel; }

    // A grid tile's width on a screen that wide: four tiles, three 8-point gaps, 14-point insets.
    static double itemWidthForScreenWidth(double screenWidth);

    void searchButtonTouched(QWidget* sender, const QString& searchContent) override;
    void selectCityButtonTouched();
    // The city picker's choice: the picker goes, the city's hot-city page comes.
    Q_INVOKABLE void selectCity(const ZRCityInfo& city);

    int numberOfSectionsInCollectionView(platform::CollectionView* collectionView) override;
    int numberOfItemsInSection(platform::CollectionView* collectionView, int section) override;
    platform::CollectionViewCell* cellForItemAtIndexPath(platform::CollectionView* collectionView,
                                                         const platform::IndexPath& indexPath) override;
    platform::CollectionReusableView* viewForSupplementaryElementOfKind(platform::CollectionView* collectionView,
                                                                        const QString& kind,
                                                                        const platform::IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(platform::CollectionView* collectionView,
                                                 platform::CollectionViewFlowLayout* layout,
                                                 const platform::IndexPath& indexPath) override;
    std::optional<platform::EdgeInsets> insetForSectionAtIndex(platform::CollectionView* collectionView,
                                                               platform::CollectionViewFlowLayout* layout,
                                                               int section) override;
    std::optional<QSizeF> referenceSizeForHeaderInSection(platform::CollectionView* collectionView,
                                                          platform::CollectionViewFlowLayout* layout,
                                                          int section) override;
    void didSelectItemAtIndexPath(platform::CollectionView* collectionView,
                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void requestHotCities();
    void pushPage(platform::ViewController* page);

    QPointer<VRTSearchTextFieldAndButtonView> m_searchTextFieldAndButtonView;
    platform::CollectionView* m_scenerySearchCollectionView = nullptr;
    QList<VRTArea> m_hotCities;
    QStringList m_sceneryTypes;
    platform::Button* m_currentCityButton = nullptr;
    platform::Button* m_selectCityButton = nullptr;
    QLabel* m_cityLocationLabel = nullptr;
};
