#pragma once

#include "base/QNBaseViewController.h"
#include "features/coupons/QNCouponShopFrame.h"
#include "features/coupons/QNCouponShopMapListControllerDelegate.h"
#include "platform/LocationManager.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QGeoCoordinate>
#include <QList>

class QLabel;

namespace platform {
class TableView;
} // namespace platform

// The shops that honour one coupon, nearest distances from the user's position as the server
// gives them. The page locates the user once, then asks "coupon/merchant_list"; a row opens the
// route page to the shop, its button calls the shop.
class QNCouponShopListController : public QNBaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public platform::LocationManagerDelegate,
                                   public QNCouponShopMapListControllerDelegate {
    Q_OBJECT
    Q_PROPERTY(QString coupon_id READ coupon_id WRITE setCoupon_id)
public:
    static inline const QString Title = QStringLiteral("店铺列表");

    Q_INVOKABLE explicit QNCouponShopListController(QObject* parent = nullptr);

    QString coupon_id() const { return m_coupon_id; }
    void setCoupon_id(const QString& couponId) { m_coupon_id = couponId; }
    const QList<QNCouponShopFrame>& shopArray() const { return m_shopArray; }
    platform::TableView* tableView();
    // The header counting the shops (none before the first answer).
    QLabel* headerLabel() const;

    // Asks the server for the shops around the position (shown as the device reports it).
    void refreshDataSource(const QGeoCoordinate& position);

    // The map openers of a shop row: "高德" pushes the shop's location map, "谷歌" the web map
    // site's directions to the shop; other titles do nothing.
    void actionSheetClickedButton(int row, const QString& title);
    // Presents the map of all shops in a navigation controller of its own.
    void mapList();
    // The shop map asks to close: it goes without animation, then this page leaves.
    void couponShopMapListController(QNCouponShopMapListController* page) override;

    // LocationManagerDelegate
    void didUpdateLocations(platform::LocationManager* manager, const QList<QGeoPositionInfo>& locations) override;
    void didFailWithError(platform::LocationManager* manager, const platform::Error& error) override;

    // TableViewDataSource, TableViewDelegate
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

private:
    void answered(const QJsonObject& data);
    void setCardHighlighted(const platform::IndexPath& indexPath, bool highlighted);

    QString m_coupon_id;
    QList<QNCouponShopFrame> m_shopArray;
    platform::TableView* m_tableView = nullptr;
    platform::LocationManager* m_locationManager = nullptr;
    bool m_located = false;
};
