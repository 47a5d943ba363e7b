#pragma once

#include "base/QNBaseViewController.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/station/QNCouponDetailModel.h"

#include <QPointer>
#include <functional>
#include <optional>

namespace platform {
class TableView;
}

// "领取优惠券": the coupon's title and points, the user's phone number and the button that sends
// "coupon/obtain"; on success it pushes the success page, and when that closes it leaves and
// hands the result code (0 back, 1 show, 2 go on) to its delegate.
class QNFetchCouponController : public QNBaseViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("领取优惠券");
    using Delegate = std::function<void(int code)>;

    Q_INVOKABLE explicit QNFetchCouponController(QObject* parent = nullptr);

    const std::optional<QNCouponDetailModel>& couponModel() const { return m_couponModel; }
    void setCouponModel(const QNCouponDetailModel& model) { m_couponModel = model; }
    // The detail page's fetchCouponController(); kept while this page lives.
    void setDelegate(Delegate delegate) { m_delegate = std::move(delegate); }

    platform::TableView* tableView();
    void fetchCouponCell();
    void fetchCouponSuccessController(int code);
    void scoreQuery();
    void scoreAdd();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    // Posts the fields to the module path under the HUD; the accepted answer goes to done.
    void post(const QString& modulePath, const QVariantMap& fields, const QString& hud,
              std::function<void(const QJsonObject&)> done);

    std::optional<QNCouponDetailModel> m_couponModel;
    Delegate m_delegate;
    platform::TableView* m_tableView = nullptr;
};
