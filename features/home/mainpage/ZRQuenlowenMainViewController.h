#pragma once

#include "base/TextFlowView.h"
#include "base/VRTBannerScrollView.h"
#include "base/VRTBannerScrollViewDelegate.h"
#include "features/home/mainpage/ZRHomeNewsViewController.h"
#include "platform/Button.h"
#include "platform/LocationManager.h"
#include "services/platformserver/ZRAdvsBannerInfo.h"

#include <QPointer>

// The city edition's home page. Section 0's header gathers the banners, eight feature buttons,
// the marquee of the road conditions near the user, the big radio widget and the coupon strip
// (the last two from their features, their rows left empty while those are not built); a small
// radio bar shows under the navigation bar once the big widget has scrolled away. Section 1 is
// the recommended news, 15 a page, with a pull-down refresh held open 3 s after its answer and
// further pages loaded while the user drags past the end. Each appearance takes one location
// fix, stores it as the current location and tells the road map to refresh.
class ZRQuenlowenMainViewController : public ZRHomeNewsViewController,
                                      public VRTBannerScrollViewDelegate,
                                      public platform::LocationManagerDelegate {
    Q_OBJECT
public:
    static constexpr int PageSize = 15;
    static constexpr int RefreshHoldMs = 3000;
    static constexpr double ButtonAreaHeight = 222.5;
    static constexpr double RadioHeight = 120;
    static inline const QString RefreshRoadMapNotification = QStringLiteral("RefreshZRRoadBroadcastMainViewController");
    static inline const QString NoLocationTip = QStringLiteral("未能获取当前经纬度，无法获取路况");

    Q_INVOKABLE explicit ZRQuenlowenMainViewController(QObject* parent = nullptr);
    ~ZRQuenlowenMainViewController() override;

    // The header of section 0 at screen width w: 1.25 × w + 427.5.
    static double headerHeight(double w);
    // The rows of the header at width w, from the top: banners, buttons, radio widget, coupons.
    static QRectF bannerFrame(double w);
    static QRectF buttonAreaFrame(double w);
    static QRectF radioWidgetFrame(double w);
    static QRectF couponFrame(double w);
    // The content offset from which the small radio bar shows: w / 2 + 286.5.
    static double smallRadioBarOffset(double w);
    // The page a further load asks for with n items shown: ⌈n / 15⌉ + 1.
    static int loadMorePageNumber(qsizetype n);
    // The marquee's text of the nearby reports.
    static QString stringOfAllNearbyRoadConditon(const QVariantList& records);

    VRTBannerScrollView* bannersScrollView();
    QWidget* itemButtonView();
    // The radio widgets and the coupon strip, or nullptr while their features are not built.
    QWidget* musicBigWidgetView();
    QWidget* musicSmallWidgetView();
    QWidget* shoppingView();
    TextFlowView* newRoadTitleLabel() const { return m_newRoadTitleLabel; }
    QList<ZRAdvsBannerInfo> bannersAdvsList() const { return m_bannersAdvsList; }
    PRRefreshControl* loadMoreRefreshControl() const { return m_loadMoreRefreshControl; }
    platform::LocationManager* locationManager() const { return m_locationManager; }
    // The feature button of a title, once the button area is made.
    platform::Button* itemButton(const QString& title) const;

    void loadNearbyRoadCondition();
    void loadMoreTriggered();
    void refreshControlTriggered() override;
    void moreNewsBtnAction() override;

    void roadDetailAction();
    void roadVidioAction();
    void violationQueriesAction();
    void webViewControllerAction(int tag);
    void moreItemAction();
    void moreRoadBroadDetailButtonAction();

    void bannerScrollViewDidSelectedAtIndex(VRTBannerScrollView* bannerScrollView, int index) override;
    void placeholderSelectedInBannerScrollView(VRTBannerScrollView* bannerScrollView) override;
    void didUpdateLocations(platform::LocationManager* manager, const QList<QGeoPositionInfo>& locations) override;
    void didFailWithError(platform::LocationManager* manager, const platform::Error& error) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView* scrollView, bool decelerate) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    QWidget* mainHeaderView() override;
    double mainHeaderHeight() override;
    void openNewsItem(const std::shared_ptr<ZRNewsInfo>& item) override;

private:
    // The banner request; the first's loading view shows in the banner area.
    void requestBanners(bool showLoading);
    platform::Button* createItemButton(const QRectF& frame, const QString& title, const QString& image);
    void addObserverForRoadCondition();
    void refreshMarquee();
    // Another feature's widget, made on first use by its class name (none while not built).
    struct Part {
        QPointer<QWidget> widget;
        bool made = false;
    };
    static QWidget* widgetOnce(Part& part, const QString& className, const QRect& frame);

    QPointer<VRTBannerScrollView> m_bannersScrollView;
    QList<ZRAdvsBannerInfo> m_bannersAdvsList;
    QPointer<QWidget> m_itemButtonView;
    QPointer<TextFlowView> m_newRoadTitleLabel;
    QPointer<QWidget> m_headerView;
    Part m_musicBigWidgetView;
    Part m_musicSmallWidgetView;
    Part m_shoppingView;
    QPointer<PRRefreshControl> m_loadMoreRefreshControl;
    platform::LocationManager* m_locationManager = nullptr;
    QMetaObject::Connection m_roadConditionObservation;
};
