#pragma once

#include "base/VRTBannerScrollView.h"
#include "base/VRTBannerScrollViewDelegate.h"
#include "features/home/ZRCitySelectViewDelegate.h"
#include "features/home/mainpage/ZRHomeNewsViewController.h"
#include "platform/Button.h"
#include "platform/CollectionView.h"
#include "platform/CollectionViewDelegateFlowLayout.h"
#include "platform/ImageView.h"
#include "services/platformserver/ZRHomePageAppItem.h"
#include "services/platformserver/ZRMainMessageInfo.h"

#include <QPointer>

// The product line's home page: section 0's header holds the city's adverts over a grid of the
// server's app items (squares of a quarter of the width, two rows tall, further rows scrolling
// inside the grid), section 1 one page of 100 recommended news. A city button in the navigation
// bar opens the city picker; a chosen city reloads the page's content and is announced. At start
// the stored user is logged in again when asked to (a refusal stays silent) and the push token
// is registered.
class ZRPellowmarchMainViewController : public ZRHomeNewsViewController,
                                        public VRTBannerScrollViewDelegate,
                                        public ZRCitySelectViewDelegate,
                                        public platform::CollectionViewDataSource,
                                        public platform::CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static constexpr int NewsPageSize = 100;
    static constexpr int CityFontSize = 15;
    static inline const QString NewsDetailPath =
        QStringLiteral("/civra-api-client-web/v7/infoConfCall/toInfoConfDetailWap");

    Q_INVOKABLE explicit ZRPellowmarchMainViewController(QObject* parent = nullptr);
    ~ZRPellowmarchMainViewController() override;

    // The banner height w × 160 / 320 and the grid's square floor(w / 4).
    static double bannerHeight(double w);
    static double itemSide(double w);

    QWidget* appItemAndBannersView() const { return m_appItemAndBannersView; }
    VRTBannerScrollView* bannersScrollView() const { return m_bannersScrollView; }
    QList<ZRMainMessageInfo> bannersAdvsList() const { return m_bannersAdvsList; }
    platform::CollectionView* collectionView() const { return m_collectionView; }
    QList<ZRHomePageAppItem> appItems() const { return m_appItems; }
    ZRHomePageAppItem appItemAtIndexPath(const platform::IndexPath& indexPath) const;
    QWidget* citySelectView() const { return m_citySelectView; }
    platform::Button* selectCityButton() const { return m_selectCityButton; }
    platform::ImageView* rightArrowImage() const { return m_rightArrowImage; }

    void addLocationBtn();
    void refreshCity();
    void selectCityBtnAction();
    void selectCity(const ZRCityInfo& city) override;
    void refreshControlTriggered() override;

    void bannerScrollViewDidSelectedAtIndex(VRTBannerScrollView* bannerScrollView, int index) override;
    void placeholderSelectedInBannerScrollView(VRTBannerScrollView* bannerScrollView) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool decelerate) override;

    int numberOfItemsInSection(platform::CollectionView* collectionView, int section) override;
    platform::CollectionViewCell* cellForItemAtIndexPath(platform::CollectionView* collectionView,
                                                         const platform::IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(platform::CollectionView* collectionView,
                                                 platform::CollectionViewFlowLayout* layout,
                                                 const platform::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(platform::CollectionView* collectionView,
                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    QWidget* mainHeaderView() override;
    double mainHeaderHeight() override;
    void openNewsItem(const std::shared_ptr<ZRNewsInfo>& item) override;

private:
    void requestNews(const QString& visitTime);
    void requestBanners(bool reloadTable);
    void requestAppItems();
    void autoLogin();
    // The city button's width and place for its title, the arrow staying where it is.
    void placeCityButton();

    QPointer<QWidget> m_appItemAndBannersView;
    QPointer<VRTBannerScrollView> m_bannersScrollView;
    QList<ZRMainMessageInfo> m_bannersAdvsList;
    QPointer<platform::CollectionView> m_collectionView;
    QList<ZRHomePageAppItem> m_appItems;
    QPointer<QWidget> m_citySelectView;
    QPointer<platform::Button> m_selectCityButton;
    QPointer<platform::ImageView> m_rightArrowImage;
};
