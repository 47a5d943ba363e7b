/*
 * Shows the detail of one spot, show, restaurant or speciality as a table with a header and a
 * single row. The entry given before the page is pushed supplies the identifier and type for the
 * request; the answer is kept twice, as the detail for sharing and the map and as the layout for
 * the table. Until it arrives the table has no rows, and sharing does nothing for a logged-in
 * user. The row's requests for map, coupon and call come back here as its delegate.
 */
#include "features/travel/QNTravelContentDetailViewController.h"

#include "base/QNContactTool.h"
#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "features/coupons/QNCouponDetailController.h"
#include "features/travel/QNTravelDetailHeaderView.h"
#include "features/travel/QNTravelLocation.h"
#include "features/travel/QNTravelSceneDetailCell.h"
#include "features/travel/QNTravelViews.h"
#include "platform/AnalyticsService.h"
#include "platform/ClassRegistry.h"
#include "platform/Dispatch.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "services/station/QNTravelTool.h"

// Lets the class registry create this page from its class name.
PLATFORM_REGISTER_VIEW_CONTROLLER(QNTravelContentDetailViewController)

QNTravelContentDetailViewController::QNTravelContentDetailViewController(QObject* parent)
    : QNBaseViewController(parent)
{
}

QString QNTravelContentDetailViewController::titleForType(int type)
{
    switch (type) {
    case 1: return QStringLiteral("景点详情");
    case 2: return QStringLiteral("演出活动详情");
    case 3: return QStringLiteral("餐饮美食详情");
    case 4: return QStringLiteral("本地特产详情");
    // Other types give an empty string, which open() takes as no title to set.
    default: return {};
    }
}

// Opens the page for an entry. The title type serves only the title set here; the request and the
// analytics event use the entry's own type. The entry is set before the push because viewDidLoad
// reads it.
void QNTravelContentDetailViewController::open(platform::ViewController* page, const QNTravelSceneFrames& entry,
                                               int titleType)
{
    // Tested before the page is created, so nothing is left over when there is nowhere to push it.
    if (!page->navigationController())
        return;
    auto* detail = new QNTravelContentDetailViewController;
    detail->setSceneFrame(entry);
    const QString title = titleForType(titleType);
    if (!title.isEmpty())
        detail->setTitle(title);
    page->navigationController()->pushViewController(detail, true);
}

// Creates the table on the first call and returns the same one afterwards. A view 667 high gives a
// table of 603, starting at 64.
platform::TableView* QNTravelContentDetailViewController::tableView()
{
    if (m_tableView)
        return m_tableView;
    // Below the navigation bar, which the page's view runs under: the gallery's picture counter
    // stands in the header's top corner.
    m_tableView = QNTravelViews::table(this, QRect(0, 64, view()->width(), view()->height() - 64), 5);
    return m_tableView;
}

void QNTravelContentDetailViewController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    // An entry made from an identifier alone keeps the title its opener gave.
    if (!m_sceneFrame.travel().title.isEmpty())
        setTitle(m_sceneFrame.travel().title);
    QNTravelViews::setUpSharePage(this, [this] { share(); });
    tableView();
    // Uses the entry's title and type, so it need not wait for the answer.
    sendAnalyticsEvent();
    loadDetail();
}

void QNTravelContentDetailViewController::sendAnalyticsEvent()
{
    static const struct {
        int type;
        const char* event;
        const char* attribute;
    } events[] = {
        {1, "E_C_pageName_spotItemClick", "A_spot_pageName_spotName"},
        {2, "E_C_pageName_showItemClick", "A_show_pageName_showName"},
        {3, "E_C_pageName_foodItemClick", "A_food_pageName_foodName"},
        {4, "E_C_pageName_specialityItemClick", "A_speciality_pageName_specialityName"},
    };
    for (const auto& entry : events)
        if (entry.type == m_sceneFrame.type())
            platform::AnalyticsService::shared().event(
                QString::fromLatin1(entry.event),
                {{QString::fromLatin1(entry.attribute), m_sceneFrame.travel().title}});
}

void QNTravelContentDetailViewController::loadDetail()
{
    QNTravelParam parameters;
    parameters.content_id = m_sceneFrame.travel().travel_id;
    parameters.type = m_sceneFrame.type();
    QNHUD::showHudInView(this, view(), QStringLiteral("正在加载..."));
    // The request may outlive the page; both answers test this pointer before touching any member.
    QPointer<QNTravelContentDetailViewController> self(this);
    QNTravelTool::travelContentDetailWithParameters(
        parameters,
        [self](const std::optional<QNTravelDetail>& answer) {
            if (!self)
                return;
            if (!answer) {
                // The hint comes a second later even when the page has gone meanwhile.
                platform::dispatchAfter(1000, [self] {
                    if (self)
                        QNHUD::hideHud(self);
                    QNHUD::showHint(QStringLiteral("没有加载到数据"));
                });
                return;
            }
            QNTravelDetail detail = *answer;
            // Leaves at least one entry in the list, here two spaces, when the answer brings none.
            if (detail.others.isEmpty())
                detail.others = QStringList{QStringLiteral("  ")};
            self->m_travelDetail = detail;
            // The row count and height are read from this layout, so it must be filled before the
            // table reloads.
            self->m_travelSceneDetailFrame.setTravelDetail(detail);
            auto* header = new QNTravelDetailHeaderView;
            self->tableView()->setTableHeaderView(header->headerView(detail));
            self->tableView()->reloadData();
            QNHUD::hideHud(self);
        },
        [self](const platform::Error& error) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            QNHUD::showHint(QNUserTool::userDesp(QVariant::fromValue(error)));
        });
}

void QNTravelContentDetailViewController::mapNavigation()
{
    // Covers both a detail that has not arrived and one without a location; the order of the tests
    // keeps first() off an empty list.
    if (!m_travelDetail || m_travelDetail->location.isEmpty()) {
        QNHUD::showHint(QStringLiteral("无法获取到位置"));
        return;
    }
    const std::optional<QGeoCoordinate> coordinate = QNTravelLocation::coordinateOf(m_travelDetail->location.first());
    if (!coordinate) {
        QNHUD::showHint(QStringLiteral("经纬度不合法"));
        return;
    }
    // The map page is created by its class name, with the title and the coordinate as its
    // arguments, in that order.
    QNTravelViews::push(
        this,
        platform::ClassRegistry::shared().create(QStringLiteral("QNMapHomeController"),
                                                 {m_travelDetail->title, QVariant::fromValue(*coordinate)}));
}

void QNTravelContentDetailViewController::jumpCouponWithCouponid(const QString& couponId)
{
    platform::ViewController* coupon =
        platform::ClassRegistry::shared().create(QStringLiteral("QNCouponDetailController"));
    // Nothing is opened when the registry returns no page.
    if (!coupon)
        return;
    // Set by property name, which needs only the base type; the delegate needs the concrete class,
    // hence the cast below.
    coupon->setProperty("coupon_id", couponId);
    if (auto* detail = qobject_cast<QNCouponDetailController*>(coupon))
        detail->setDelegate(this);
    QNTravelViews::push(this, coupon);
}

void QNTravelContentDetailViewController::callUpWithPhoneNo(const QString& phoneNo)
{
    // A number of spaces alone counts as missing. Trimming serves only this test; the call gets
    // the text unchanged.
    if (phoneNo.trimmed().isEmpty()) {
        QNHUD::showHint(QStringLiteral("暂未提供联系电话"));
        return;
    }
    QNContactTool::call(phoneNo);
}

void QNTravelContentDetailViewController::share()
{
    // The login check comes first and ends the method, so this tap only leads to the login and
    // does not go on to share.
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    // Title and text come from the loaded detail, so before it arrives the tap has no effect.
    if (!m_travelDetail)
        return;
    QNUserTool::shareBy(this, m_travelDetail->title,
                        QNTravelViews::shareText(m_travelDetail->title, QNUserTool::shareUrl()),
                        QVariant(QNTravelViews::shareIcon()), QString(), 0, false);
}

int QNTravelContentDetailViewController::numberOfRowsInSection(platform::TableView*, int)
{
    // Keeps the table empty until loadDetail has filled the layout and reloaded it.
    return m_travelSceneDetailFrame.hasTravelDetail() ? 1 : 0;
}

platform::TableViewCell* QNTravelContentDetailViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                                    const platform::IndexPath&)
{
    QNTravelSceneDetailCell* cell = QNTravelSceneDetailCell::cellWithTableView(tableView);
    if (m_travelSceneDetailFrame.hasTravelDetail()) {
        // Set on every request, since a reused row may still hold an earlier layout.
        cell->setTravelSceneDetailFrame(m_travelSceneDetailFrame);
        cell->setDelegate(this);
    }
    return cell;
}

std::optional<double> QNTravelContentDetailViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                                   const platform::IndexPath&)
{
    // Computed by the layout object, not measured from the row, so the height is known without a
    // cell.
    return m_travelSceneDetailFrame.cellHeight();
}
