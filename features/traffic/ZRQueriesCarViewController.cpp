/*
 * Lists the cars held in ZRAppData with a violation count for each. viewDidLoad builds the table
 * and the button, fetches menu and cars if either is missing, and starts one query per car already
 * present. Answers arrive in no fixed order, are written into the shared list and are followed by
 * a reload. A deletion changes the list only after the service has confirmed it. The button lies
 * in the table's scrolled content below the rows, so reloads go through reloadAndPlaceButton,
 * which positions it again.
 */
#include "features/traffic/ZRQueriesCarViewController.h"

#include "base/GWImageService.h"
#include "features/traffic/ZRCarWZInfoDetailViewController.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraAPeriodNetworkEngine.h"
#include "services/platformserver/ZRViolationCarsQuery.h"

#include <QLabel>
#include <algorithm>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRQueriesCarViewController)

namespace {

const char* const queriesCarPlateName = "carNO";
const char* const queriesCarCountName = "count";
// The badge's style sheet in makeQueriesCarCell repeats this colour as text, so the two have to be
// changed together.
const QColor QueriesCarRed(249, 112, 112);

QLabel* queriesCarLabel(QWidget* parent, const QRect& frame, int pixelSize, const QString& style)
{
    auto* label = new QLabel(parent);
    label->setGeometry(frame);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setStyleSheet(style);
    return label;
}

platform::TableViewCell* makeQueriesCarCell(const QString& identifier)
{
    auto* cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, identifier);
    cell->setShowsSeparator(false);
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    // The right-hand parts are placed from the card's right edge. On a screen 375 wide the card is
    // 347, the times label starts at 347 - 14 - 36 = 297 and the badge at 297 - 8 - 20 = 269.
    const int cardWidth = platform::Screen::mainScreen().width() - 28;
    auto* card = new QWidget(cell->contentView());
    // The card starts 8 below the cell's top and is 56 high, which leaves 8 free at the bottom of
    // a row of RowHeight 72.
    card->setGeometry(14, 8, cardWidth, 56);
    card->setAutoFillBackground(true);
    QPalette palette = card->palette();
    palette.setColor(QPalette::Window, Qt::white);
    card->setPalette(palette);
    (new platform::ImageView(GWImageService::imageNamed(QStringLiteral("WZ_TopImage")), card))
        ->setGeometry(0, 0, 20, 20);
    queriesCarLabel(card, QRect(29, 0, 150, 56), 16, QStringLiteral("color: rgb(120, 120, 120);"))
        ->setObjectName(QLatin1String(queriesCarPlateName));
    const QRect times(cardWidth - 14 - 36, 0, 36, 56);
    queriesCarLabel(card, times, 12, QStringLiteral("color: rgb(163, 163, 163);"))->setText(QStringLiteral("次违章"));
    // The radius of 10 in the style is half the side of 20, which makes the badge a circle; y = 18
    // centres it in the card's height of 56.
    QLabel* badge =
        queriesCarLabel(card, QRect(times.x() - 8 - 20, 18, 20, 20), 12,
                        QStringLiteral("color: white; border-radius: 10px; background: rgb(249, 112, 112);"));
    badge->setObjectName(QLatin1String(queriesCarCountName));
    badge->setAlignment(Qt::AlignCenter);
    return cell;
}

} // namespace

ZRQueriesCarViewController::ZRQueriesCarViewController(QObject* parent)
    : ZRAppBaseViewController(parent)
{
}

// Returned by reference, so edits made through it change the shared list itself. Iterators must
// not be kept across a request, because an answer may replace the list or remove cars from it.
QList<ZRQueriesCarInfo>& ZRQueriesCarViewController::queriesCarList()
{
    return ZRAppData::shareInstance().queriesCarList;
}

bool ZRQueriesCarViewController::isSameCar(const ZRQueriesCarInfo& a, const ZRQueriesCarInfo& b)
{
    // One id is enough to make the ids decide: a car with an id never equals one without, even if
    // plate, type and frame digits agree.
    if (!a.keyGroupId.isEmpty() || !b.keyGroupId.isEmpty())
        return a.keyGroupId == b.keyGroupId;
    return a.carNO == b.carNO && a.carType == b.carType && a.violCarLastCodes == b.violCarLastCodes;
}

void ZRQueriesCarViewController::viewDidLoad()
{
    ZRAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("违章车辆"));
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, QColor(246, 246, 246));
    view()->setPalette(palette);
    view()->setAutoFillBackground(true);

    const platform::Screen& screen = platform::Screen::mainScreen();
    const int top = 84;
    m_queriesCarTableView = new platform::TableView(view());
    m_queriesCarTableView->setGeometry(0, top, screen.width(), screen.height() - top);
    m_queriesCarTableView->viewport()->setAutoFillBackground(false);
    m_queriesCarTableView->setFrameShape(QFrame::NoFrame);
    m_queriesCarTableView->registerCellFactory(QueriesCarCellIdentifier, &makeQueriesCarCell);
    m_queriesCarTableView->setDataSource(this);
    m_queriesCarTableView->setDelegate(this);

    // Made without a parent; placeButton puts it into the table's content.
    m_queriesOtherCarButton = new platform::Button;
    m_queriesOtherCarButton->setTitle(QStringLiteral("查询其他车辆"));
    m_queriesOtherCarButton->setTitleColor(Qt::white);
    QFont font = m_queriesOtherCarButton->font();
    font.setPixelSize(18);
    m_queriesOtherCarButton->setTitleFont(font);
    m_queriesOtherCarButton->setBackgroundColor(QueriesCarRed);
    connect(m_queriesOtherCarButton, &QAbstractButton::clicked, this, [this] { queriesOtherCarBtnAction(); });
    placeButton(50);

    const ZRAppData& data = ZRAppData::shareInstance();
    // This test and the next are independent. With cars but no menu id both apply: the known cars
    // are queried at once, and the menu answer later replaces the list and queries again.
    if (data.wzItemID.isEmpty() || data.queriesCarList.isEmpty())
        requestMenuAndCars();
    if (!data.queriesCarList.isEmpty()) {
        requestCarWZDetailInfo();
        reloadAndPlaceButton();
    }
}

// Apart from the first call, this relies on a reload just before it. The last line adds 89 to the
// content height, so a second call without a reload would count that as rows and put the button 89
// too low.
void ZRQueriesCarViewController::placeButton(int gap)
{
    const int width = platform::Screen::mainScreen().width();
    // Right after a reload the content height is that of the rows.
    const double rows = m_queriesCarTableView->contentSize().height();
    m_queriesOtherCarButton->setGeometry(14, int(rows) + gap, width - 28, 39);
    m_queriesCarTableView->addSubview(m_queriesOtherCarButton);
    m_queriesCarTableView->setContentSize(QSizeF(width, rows + 89));
}

void ZRQueriesCarViewController::reloadAndPlaceButton()
{
    // With three cars the reload gives a row height of 3 * 72 = 216. The button then goes to y =
    // 236 and ends at 275, and the content height becomes 305, which leaves 30 below the button.
    m_queriesCarTableView->reloadData();
    placeButton(20);
}

void ZRQueriesCarViewController::requestMenuAndCars()
{
    QPointer<ZRQueriesCarViewController> self(this);
    ZRViolationCarsQuery::requestTrafficMenuAndCars(
        [self](const ZRLevelOneMenuListInfo& menu, const QList<ZRQueriesCarInfo>& cars) {
            if (!self)
                return;
            self->m_trafficMenuInfo = menu;
            // The list has to be replaced before the two calls below, since both the table and the
            // queries read the cars from it.
            ZRAppData::shareInstance().queriesCarList = cars;
            self->reloadAndPlaceButton();
            self->requestCarWZDetailInfo();
        });
}

// Sends the requests without waiting for one another. A failed query is ignored, so that car keeps
// the violation list and count it had.
void ZRQueriesCarViewController::requestCarWZDetailInfo()
{
    QPointer<ZRQueriesCarViewController> self(this);
    // as_const keeps the loop from detaching the list, which would copy it if its data is shared.
    for (const ZRQueriesCarInfo& car : std::as_const(queriesCarList())) {
        auto params = std::make_shared<ZRViolationQueriesInterfaceParams>();
        params->carNo = car.carNO;
        params->carType = car.carType;
        params->carLastCodes = car.violCarLastCodes;
        params->keyNamesOfRele = QStringLiteral("violCarNo|violCarType|violCarLastCodes");
        params->item_id = car.itemId;
        params->setServiceType(QStringLiteral("1044"));
        ZRCivraAPeriodNetworkEngine::shareInstance().violationQueriesInterfaceParamsWithParams(
            params,
            [self, car](const GWInterfaceReturnResult& result) {
                if (!self)
                    return;
                // The answer belongs to its own car, wherever that stands now; a car deleted
                // meanwhile takes nothing.
                QList<ZRQueriesCarInfo>& cars = self->queriesCarList();
                const auto own = std::find_if(cars.begin(), cars.end(),
                                              [&car](const ZRQueriesCarInfo& c) { return isSameCar(c, car); });
                if (own == cars.end())
                    return;
                // own points into the live list, not at the captured copy, so the new count shows
                // after the reload and a detail page opened later receives these violations. A
                // result of another type is stored as an empty list.
                own->setCarWZInfoList(result.returnObject.value<QList<ZRCarWZInfo>>());
                self->reloadAndPlaceButton();
            },
            [](const platform::Error&) {});
    }
}

void ZRQueriesCarViewController::queriesOtherCarBtnAction()
{
    auto board = platform::Storyboard::storyboardWithName(QStringLiteral("ViolationQueries"));
    platform::ViewController* form =
        board ? board->instantiateViewControllerWithIdentifier(QStringLiteral("ViolationQueriesID")) : nullptr;
    platform::NavigationController* navigation = navigationController();
    // Without a navigation controller nobody would take over the new form, so it is deleted here;
    // deleting a null form does nothing.
    if (!form || !navigation) {
        delete form;
        return;
    }
    form->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(form, true);
}

int ZRQueriesCarViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(queriesCarList().size());
}

platform::TableViewCell* ZRQueriesCarViewController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                           const platform::IndexPath& indexPath)
{
    platform::TableViewCell* cell = tableView->dequeueReusableCell(QueriesCarCellIdentifier, indexPath);
    // A row beyond the list yields a default car instead of an invalid access.
    const ZRQueriesCarInfo car = queriesCarList().value(indexPath.row);
    if (auto* plate = cell->contentView()->findChild<QLabel*>(QLatin1String(queriesCarPlateName)))
        plate->setText(car.carNO);
    if (auto* count = cell->contentView()->findChild<QLabel*>(QLatin1String(queriesCarCountName)))
        count->setText(QString::number(car.carWZInfoList.size()));
    return cell;
}

bool ZRQueriesCarViewController::canEditRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    return true;
}

void ZRQueriesCarViewController::commitEditingStyle(platform::TableView*, EditingStyle style,
                                                    const platform::IndexPath& indexPath)
{
    // The list can shrink between the swipe and this call, so the row is checked again before it
    // is used.
    if (style != EditingStyle::Delete || indexPath.row >= queriesCarList().size())
        return;
    // A copy, because the row number may mean another car, or none, by the time the service
    // answers; the callback finds the car again by isSameCar.
    const ZRQueriesCarInfo car = queriesCarList().at(indexPath.row);
    auto params = std::make_shared<ZRDeleteWZCarInterfaceParams>();
    params->keyGroupId = car.keyGroupId;
    QPointer<ZRQueriesCarViewController> self(this);
    ZRCivraAPeriodNetworkEngine::shareInstance().deleteWZCarInterfaceParamsWithParams(
        params,
        [self, car](const GWInterfaceReturnResult&) {
            if (!self)
                return;
            // Removes each record that matches, so duplicates of the same car go together. If an
            // answer has already dropped the car, nothing is removed and the rest still runs.
            self->queriesCarList().removeIf([&car](const ZRQueriesCarInfo& c) { return isSameCar(c, car); });
            self->reloadAndPlaceButton();
            self->requestCarWZDetailInfo();
            self->showTipWithContent(QStringLiteral("删除成功"));
        },
        [self](const platform::Error&) {
            if (self)
                self->showTipWithContent(QStringLiteral("删除失败，请重新操作"));
        });
}

std::optional<double> ZRQueriesCarViewController::heightForRowAtIndexPath(platform::TableView*,
                                                                          const platform::IndexPath&)
{
    return RowHeight;
}

void ZRQueriesCarViewController::didSelectRowAtIndexPath(platform::TableView* tableView,
                                                         const platform::IndexPath& indexPath)
{
    // Comes before the checks so that the selection is cleared even when no page is opened.
    tableView->deselectRowAtIndexPath(indexPath, true);
    // The navigation controller is checked before the page is created, because the page has no
    // parent and would otherwise be left without an owner.
    if (indexPath.row >= queriesCarList().size() || !navigationController())
        return;
    // The page receives the record as it stands now, so a violation list already stored in it
    // travels along.
    auto* detail = new ZRCarWZInfoDetailViewController(queriesCarList().at(indexPath.row));
    detail->setHidesBottomBarWhenPushed(true);
    navigationController()->pushViewController(detail, true);
}
