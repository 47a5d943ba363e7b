#pragma once

#include "base/QNBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/station/QNCouponObtainModel.h"

#include <functional>
#include <optional>

namespace platform {
class TableView;
}

// The page after a fetch: the coupon's name, validity and code, "查看优惠券" and "继续领取". Every
// way out (back too) leaves without animation and hands its code to the delegate: 0 back,
// 1 show (after posting "QNCouponHomeController" with "showCoupon"), 2 go on.
class QNFetchCouponSuccessController : public QNBaseViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString HomeNotification = QStringLiteral("QNCouponHomeController");
    using Delegate = std::function<void(int code)>;

    Q_INVOKABLE explicit QNFetchCouponSuccessController(QObject* parent = nullptr);

    const std::optional<QNCouponObtainModel>& couponObtainModel() const { return m_couponObtainModel; }
    void setCouponObtainModel(const QNCouponObtainModel& model) { m_couponObtainModel = model; }
    void setDelegate(Delegate delegate) { m_delegate = std::move(delegate); }

    platform::TableView* tableView();
    void back();
    void showCoupon();
    void continueFetch();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void leave(int code);

    std::optional<QNCouponObtainModel> m_couponObtainModel;
    Delegate m_delegate;
    platform::TableView* m_tableView = nullptr;
};
