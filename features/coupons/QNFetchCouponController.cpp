#include "features/coupons/QNFetchCouponController.h"

#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "features/coupons/QNCouponViews.h"
#include "features/coupons/QNFetchCouponCell.h"
#include "features/coupons/QNFetchCouponSuccessController.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"
#include "services/station/QNCouponObtainModel.h"

#include <QCoreApplication>
#include <QPointer>

QNFetchCouponController::QNFetchCouponController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(Title);
}

platform::TableView* QNFetchCouponController::tableView()
{
    if (!m_tableView) {
        m_tableView = QNCouponViews::table(view(), this, this);
    }
    return m_tableView;
}

void QNFetchCouponController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNCouponViews::color("#eeeeee"));
    setTitle(Title);
    tableView()->show();
    viewDidLayoutSubviews();
}

void QNFetchCouponController::viewDidLayoutSubviews()
{
    QNBaseViewController::viewDidLayoutSubviews();
    if (m_tableView)
        m_tableView->setGeometry(view()->rect());
}

void QNFetchCouponController::post(const QString& modulePath, const QVariantMap& fields, const QString& hud,
                                   std::function<void(const QJsonObject&)> done)
{
    QNHUD::showHudInView(this, view(), hud);
    QNCouponViews::postForPage(this, modulePath, fields, done);
}

void QNFetchCouponController::fetchCouponCell()
{
    if (!m_couponModel)
        return;
    QPointer<QNFetchCouponController> self(this);
    post(QStringLiteral("coupon/obtain"),
         {{QStringLiteral("type"), QStringLiteral("0")},
          {QStringLiteral("user_id"), QNUserTool::user_ID()},
          {QStringLiteral("coupon_id"), m_couponModel->coupon_id()},
          {QStringLiteral("tel"), QNUserTool::user_tel()}},
         QStringLiteral("正在领取..."), [self](const QJsonObject& answer) {
             QNCouponObtainModel obtained(answer.value(QLatin1String("data")).toObject());
             obtained.setDesp(answer.value(QLatin1String("desp")).toString());
             auto* success = new QNFetchCouponSuccessController;
             success->setCouponObtainModel(obtained);
             success->setDelegate([self](int code) {
                 if (self)
                     self->fetchCouponSuccessController(code);
             });
             if (platform::NavigationController* navigation = self->navigationController())
                 navigation->pushViewController(success, true);
             else
                 delete success;
         });
}

void QNFetchCouponController::fetchCouponSuccessController(int code)
{
    if (!m_delegate)
        return;
    const Delegate delegate = m_delegate;
    if (platform::NavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(false);
    delegate(code);
}

void QNFetchCouponController::scoreQuery()
{
    QPointer<QNFetchCouponController> self(this);
    post(QStringLiteral("score/query"),
         {{QStringLiteral("user_id"), QNUserTool::user_ID()},
          {QStringLiteral("client_version"), QCoreApplication::applicationVersion()},
          {QStringLiteral("os_type"), QStringLiteral("ios")},
          {QStringLiteral("user_agent"), QNUserTool::user_name()}},
         QStringLiteral("正在获取积分..."), [self](const QJsonObject& answer) {
             const QJsonValue data = answer.value(QLatin1String("data"));
             const qint64 marks =
                 QNJsonText(self->m_couponModel ? self->m_couponModel->marks() : QString()).integerValue();
             const bool empty = !data.isObject() || data.toObject().isEmpty();
             if (empty || QNJsonText::read(data.toObject(), QLatin1String("score")).integerValue() < marks)
                 QNHUD::showHint(QStringLiteral("亲，您的积分不够领取了"));
         });
}

void QNFetchCouponController::scoreAdd()
{
    post(QStringLiteral("score/add"),
         {{QStringLiteral("user_id"), QNUserTool::user_ID()},
          {QStringLiteral("client_version"), QCoreApplication::applicationVersion()},
          {QStringLiteral("os_type"), QStringLiteral("ios")},
          {QStringLiteral("add_type"), m_couponModel ? m_couponModel->marks() : QString()},
          {QStringLiteral("user_agent"), QNUserTool::user_name()}},
         QStringLiteral("增加积分..."), [](const QJsonObject&) {});
}

int QNFetchCouponController::numberOfRowsInSection(platform::TableView*, int)
{
    return 1;
}

platform::TableViewCell* QNFetchCouponController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                        const platform::IndexPath&)
{
    auto* cell = qobject_cast<QNFetchCouponCell*>(
        tableView->dequeueReusableCellWithIdentifier(QNFetchCouponCell::ReuseIdentifier));
    if (!cell)
        cell = new QNFetchCouponCell;
    QPointer<QNFetchCouponController> self(this);
    cell->setFetchHandler([self](QNFetchCouponCell*) {
        if (self)
            self->fetchCouponCell();
    });
    cell->setData(m_couponModel);
    return cell;
}

std::optional<double> QNFetchCouponController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    return QNFetchCouponCell::heightWithContent(m_couponModel);
}
