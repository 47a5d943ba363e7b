#pragma once

#include "base/QNBaseViewController.h"
#include "features/coupons/QNCouponDetailCellDelegate.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/WebViewDelegate.h"
#include "services/station/QNCouponDetailModel.h"

#include <QPointer>
#include <optional>

class QWidget;

namespace platform {
class Button;
class NavigationController;
class TableView;
class WebView;
} // namespace platform

// The page of one coupon: its detail row, a share button and the fetch button. The opener sets
// coupon_id (and up, delegate) before the view loads. up 1 hides the opener's navigation bar
// again when the page leaves the stack. The description page is measured off-screen after each
// load; a newer load drops an older measure.
class QNCouponDetailController : public QNBaseViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate,
                                 public platform::WebViewDelegate,
                                 public QNCouponDetailCellDelegate {
    Q_OBJECT
    Q_PROPERTY(QString coupon_id READ coupon_id WRITE setCoupon_id)
    Q_PROPERTY(int up READ up WRITE setUp)
public:
    static inline const QString Title = QStringLiteral("优惠券详情");
    static inline const QString ReloadNotification = QStringLiteral("QNCouponDetailController");

    Q_INVOKABLE explicit QNCouponDetailController(QObject* parent = nullptr);
    ~QNCouponDetailController() override;

    QString coupon_id() const { return m_coupon_id; }
    void setCoupon_id(const QString& couponId) { m_coupon_id = couponId; }
    int up() const { return m_up; }
    void setUp(int up) { m_up = up; }
    // Kept while the page lives; hears couponDetailController() when it is a
    // QNCouponDetailControllerDelegate.
    void setDelegate(platform::ViewController* delegate) { m_delegate = delegate; }

    const std::optional<QNCouponDetailModel>& couponModel() const { return m_couponModel; }
    double couponWebViewHeight() const { return m_couponWebViewHeight; }
    platform::TableView* tableView();
    platform::Button* bottomButton();
    QWidget* bottomView();

    void reloadDataSource();
    void share();
    void fetchCoupon();
    // The fetch flow's end: 0 back, 1 "查看优惠券", 2 "继续领取".
    void fetchCouponController(int code);

    // QNCouponDetailCellDelegate
    void couponDetailCellCall(QNCouponDetailCell* cell) override;
    void couponDetailCellDaohang(QNCouponDetailCell* cell) override;
    void showAllShop(QNCouponDetailCell* cell) override;

    // TableViewDataSource, TableViewDelegate
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

    // WebViewDelegate (the measuring view)
    void webViewDidFinishLoad(platform::WebView* webView) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void answered(const QJsonObject& data);
    void startMeasure();
    void applyState();

    QString m_coupon_id;
    int m_up = 0;
    QPointer<platform::ViewController> m_delegate;
    std::optional<QNCouponDetailModel> m_couponModel;
    double m_couponWebViewHeight = 0;
    platform::TableView* m_tableView = nullptr;
    QWidget* m_bottomView = nullptr;
    platform::Button* m_bottomButton = nullptr;
    QPointer<platform::WebView> m_cdWebView;
    QPointer<platform::NavigationController> m_navigation;
    int m_observer = -1;
};
