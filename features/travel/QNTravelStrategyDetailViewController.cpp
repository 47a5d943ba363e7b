/*
 * Loads one route strategy and shows it as a table with a head picture and a single row.
 * viewDidLoad starts the request; its reply fills m_frame, which the cell shares, then builds the
 * header and reloads the row. Page heights arrive later as notifications and cause further
 * reloads, while taps in the cell come back through the delegate methods. The content frame has to
 * be set before the view loads, because its travel_id selects the strategy.
 */
#include "features/travel/QNTravelStrategyDetailViewController.h"

#include "base/QNHUD.h"
#include "features/account/QNUserTool.h"
#include "features/travel/QNTravelContentDetailCell.h"
#include "features/travel/QNTravelContentDetailViewController.h"
#include "features/travel/QNTravelLocation.h"
#include "features/travel/QNTravelSceneFrames.h"
#include "features/travel/QNTravelViews.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Notification.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "services/station/QNTravelTool.h"

#include <QGeoCoordinate>
#include <QLabel>
#include <QRegularExpression>

PLATFORM_REGISTER_VIEW_CONTROLLER(QNTravelStrategyDetailViewController)

QNTravelStrategyDetailViewController::QNTravelStrategyDetailViewController(QObject* parent)
    : QNBaseViewController(parent)
{
}

// Creates the table on the first call and returns the same one afterwards. m_tableView is a
// QPointer, so it turns null if the table is deleted.
platform::TableView* QNTravelStrategyDetailViewController::tableView()
{
    if (m_tableView)
        return m_tableView;
    m_tableView = QNTravelViews::table(this, view()->rect(), 0);
    return m_tableView;
}

void QNTravelStrategyDetailViewController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("线路攻略"));
    QNTravelViews::setUpSharePage(this, [this] { shareStrategy(); });
    tableView();
    loadStrategyDetail();
    platform::NotificationCenter::defaultCenter().addObserver(QNTravelContentDetailFrame::LoadedHeightNotification,
                                                              this, &QNTravelStrategyDetailViewController::loadedheiht);
}

void QNTravelStrategyDetailViewController::loadStrategyDetail()
{
    QNTravelParam parameters;
    parameters.strategy_id = m_contentFrame.travel().travel_id;
    parameters.type = 0;
    QNHUD::showHudInView(this, view(), QStringLiteral("正在加载..."));
    // The reply may come after the page is gone; the guarded pointer is then null and both
    // callbacks drop out.
    QPointer<QNTravelStrategyDetailViewController> self(this);
    QNTravelTool::travelStrategyDetailWithParameters(
        parameters,
        [self](const std::optional<QNStrategyDetail>& strategy) {
            if (!self)
                return;
            self->m_strategy = strategy;
            // Without a strategy the row is laid out from an empty detail, while m_strategy stays
            // unset and so keeps shareStrategy from sharing.
            self->m_frame->setStrategyDetail(strategy.value_or(QNStrategyDetail()));
            self->setTableHeader();
            self->tableView()->reloadData();
            // Without a strategy or a page no height will come.
            if (!strategy || strategy->content_url.isEmpty())
                QNHUD::hideHud(self);
        },
        [self](const platform::Error& error) {
            if (!self)
                return;
            QNHUD::hideHud(self);
            QNHUD::showHint(QNUserTool::userDesp(QVariant::fromValue(error)));
        });
}

// Called once the reply has set m_strategy; without one the picture address and title are empty.
void QNTravelStrategyDetailViewController::setTableHeader()
{
    const double w = platform::Screen::mainScreen().width();
    // The height keeps the ratio 320 to 178, so a width of 360 gives 200.25.
    const double p = w / 320 * 178;
    auto* picture = new platform::ImageView;
    QNTravelViews::place(picture, QRectF(0, 0, w, p));
    QNTravelViews::loadPicture(picture, m_strategy ? m_strategy->pic_url : QString());
    auto* bar = new QWidget(picture);
    QNTravelViews::place(bar, QRectF(0, p - 32, w, 32));
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar->setAutoFillBackground(true);
    platform::ViewColors::setBackgroundColor(bar, QColor(0, 0, 0, 102));
    // Created after the bar, so it is drawn over it. The title's 16 points of height leave 8 above
    // and below within the 32 high bar.
    QLabel* title = QNTravelViews::label(picture, 16, "#ffffff");
    QNTravelViews::place(title, QRectF(12, p - 24, w - 24, 16));
    title->setText(m_strategy ? m_strategy->title : QString());
    tableView()->setTableHeaderView(picture);
}

// A height that has not changed ends here, so a reload that brings the same height again cannot
// start an endless round of reloads. The HUD goes before that test, since even an unchanged height
// means the wait is over.
void QNTravelStrategyDetailViewController::loadedheiht(const platform::Notification& notification)
{
    QNHUD::hideHud(this);
    const double height = notification.object.toDouble();
    if (height == m_webHeight)
        return;
    m_webHeight = height;
    ++m_heightReloads;
    tableView()->reloadData();
}

// A failed page reports no height, so the HUD has to be removed here.
void QNTravelStrategyDetailViewController::strategyPageDidFailLoad()
{
    QNHUD::hideHud(this);
}

// The row exists even before the reply, when m_frame still holds its initial layout.
int QNTravelStrategyDetailViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return 1;
}

platform::TableViewCell* QNTravelStrategyDetailViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                                     const platform::IndexPath&)
{
    QNTravelContentDetailCell* cell = QNTravelContentDetailCell::cellWithTableView(tableView);
    cell->setDelegate(this);
    cell->setTravelContentDetailFrame(m_frame);
    return cell;
}

// Read from the shared frame, not from m_webHeight, which only serves to detect a change; the 9 is
// added under the cell's content.
std::optional<double> QNTravelStrategyDetailViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                                    const platform::IndexPath&)
{
    return m_frame->cellHeight() + 9;
}

// A type that is no number becomes 0. The entry carries just the identifier and type, so the
// opened page gets no title from here.
void QNTravelStrategyDetailViewController::jumpDetailWithTravelId(const QString& travelId, const QString& type)
{
    const int code = type.toInt();
    QNTravelContentDetailViewController::open(this, QNTravelSceneFrames::withTravelId(travelId, code), code);
}

void QNTravelStrategyDetailViewController::showContentDetailMap()
{
    QList<QGeoCoordinate> coordinates;
    // Runs parallel to coordinates: a skipped spot is left out of both, so entry i of one belongs
    // to entry i of the other. Three spots with one lacking a position give two of each.
    QStringList titles;
    for (const QNSpot& spot : m_frame->strategyDetail().spots) {
        // A spot without a valid position gets no pin.
        const std::optional<QGeoCoordinate> coordinate = QNTravelLocation::coordinateOf(spot.spots_location);
        if (!coordinate)
            continue;
        coordinates << *coordinate;
        titles << spot.spots_name;
    }
    platform::ViewController* map = platform::ClassRegistry::shared().create(
        QStringLiteral("QNMapListController"), {QVariant::fromValue(coordinates), QVariant(titles)});
    if (map)
        map->setTitle(QStringLiteral("景点地图"));
    // push takes the map over, deletes it when there is no navigation controller, and accepts
    // null.
    QNTravelViews::push(this, map);
}

// Needs a login first; that call ends without sharing. Before a strategy has loaded there is
// nothing to share.
void QNTravelStrategyDetailViewController::shareStrategy()
{
    if (!QNUserTool::isLogin()) {
        QNUserTool::login(this);
        return;
    }
    if (!m_strategy)
        return;
    QString link = m_strategy->content_url;
    // White space inside the address would split the link within the shared text.
    link.remove(QRegularExpression(QStringLiteral("\\s")));
    QNUserTool::shareBy(this, m_strategy->title, QNTravelViews::shareText(m_strategy->title, link),
                        QVariant(QNTravelViews::shareIcon()), link, 0, false);
}
