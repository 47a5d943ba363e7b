/*
 * Lists the routes between two points on foot, by transit or by car, under a header that swaps the
 * ends and picks the kind. Each refresh raises a generation counter and starts the searches for
 * all three kinds, the transit one after a geocode for its city. The answers meet in
 * searchAnswered, which drops outdated ones, stores the rest by kind and reloads the table. The
 * table callbacks read through shownResult, so changing kind needs only a reload, while swapping
 * the ends or moving the start needs a new refresh.
 */
#include "features/route/QNMapRouteLineController.h"

#include "base/QNColorTools.h"
#include "base/QNHUD.h"
#include "features/route/QNCouMapSelCell2.h"
#include "features/route/QNCouMapSelHeaderView2.h"
#include "features/route/QNMapRouteStepController.h"
#include "features/route/QNMapSelectController.h"
#include "platform/NavigationController.h"
#include "platform/ReverseGeocoder.h"
#include "platform/RouteSearch.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"

QNMapRouteLineController::QNMapRouteLineController(QObject* parent)
    : QNBaseViewController(parent)
{
    setTitle(QStringLiteral("路线规划"));
}

QNMapRouteLineController::~QNMapRouteLineController() = default;

void QNMapRouteLineController::setFromPointAnnotation(std::shared_ptr<platform::PointAnnotation> annotation)
{
    m_fromPointAnnotation = std::move(annotation);
}

void QNMapRouteLineController::setToPointAnnotation(std::shared_ptr<platform::PointAnnotation> annotation)
{
    m_toPointAnnotation = std::move(annotation);
}

// Builds the table together with its header on first use. Both annotations should be set by then,
// because the header receives them only at this point.
platform::TableView* QNMapRouteLineController::tableView()
{
    if (!m_tableView) {
        m_tableView = new platform::TableView(view());
        m_tableView->registerClass<QNCouMapSelCell2>(QStringLiteral("Cell"));
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->setTableFooterView(new QWidget);
        platform::ViewColors::setBackgroundColor(m_tableView, Qt::transparent);
        platform::ViewColors::setBackgroundColor(m_tableView->viewport(), Qt::transparent);
        m_tableView->setBounces(false);
        m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_headerView = new QNCouMapSelHeaderView2(QRect(0, 0, platform::Screen::mainScreen().width(), 140));
        m_headerView->setDelegate(this);
        m_headerView->setFromPointAnnotation(m_fromPointAnnotation);
        m_headerView->setToPointAnnotation(m_toPointAnnotation);
        // The header gets its points, kind and sort order before layoutSubviews is called, so that
        // the layout can work from them.
        m_headerView->setSelIndex(m_routeType);
        m_headerView->setSortIndex(m_sortIndex);
        // The block is stored in the header, so it holds a QPointer instead of a bare this and can
        // tell when the page is gone.
        const QPointer<QNMapRouteLineController> self(this);
        m_headerView->setExchangeFinish([self](int sortIndex) {
            if (!self)
                return;
            // Stored before the refresh, because startNode and endNode read it to decide which end
            // comes first.
            self->m_sortIndex = sortIndex;
            self->refreshDataSource();
        });
        // Laid out before the table takes it as its header view.
        m_headerView->layoutSubviews();
        m_tableView->setTableHeaderView(m_headerView);
    }
    return m_tableView;
}

void QNMapRouteLineController::viewDidLoad()
{
    QNBaseViewController::viewDidLoad();
    platform::ViewColors::setBackgroundColor(view(), QNColorTools::colorWithHexString(QStringLiteral("#eeeeee")));
    tableView();
    viewWillLayoutSubviews();
    // Comes last, when the table is ready to show answers. Results handed over by the previous
    // page can fill the list until the new ones arrive.
    refreshDataSource();
}

void QNMapRouteLineController::viewWillLayoutSubviews()
{
    QNBaseViewController::viewWillLayoutSubviews();
    if (!m_tableView)
        return;
    // No content under the bars.
    const int top = topLayoutGuideLength();
    m_tableView->setGeometry(0, top, view()->width(), std::max(0, view()->height() - top));
}

// The annotations themselves never trade places; the sort index alone decides. With 0 the trip
// runs from the from point to the to point, with any other value the reverse. A missing annotation
// gives a default node.
platform::RouteNode QNMapRouteLineController::startNode() const
{
    const auto& annotation = m_sortIndex == 0 ? m_fromPointAnnotation : m_toPointAnnotation;
    return annotation ? platform::RouteNode{annotation->coordinate(), annotation->title()} : platform::RouteNode{};
}

// Mirror image of startNode; the two conditions must change together, or both could return the
// same end.
platform::RouteNode QNMapRouteLineController::endNode() const
{
    const auto& annotation = m_sortIndex == 0 ? m_toPointAnnotation : m_fromPointAnnotation;
    return annotation ? platform::RouteNode{annotation->coordinate(), annotation->title()} : platform::RouteNode{};
}

void QNMapRouteLineController::refreshDataSource()
{
    // Must come before the searches, which capture the counter as they start. Replies still under
    // way from an earlier refresh then fail the comparison in searchAnswered.
    ++m_generation;
    QNHUD::showHudInView(this, view(), QStringLiteral("刷新数据"));
    onClickWalkSearch();
    onClickReverseGeocode();
    onClickDriveSearch();
}

void QNMapRouteLineController::onClickWalkSearch()
{
    const quint64 generation = m_generation;
    platform::RouteSearch::shared()->walkingSearch(
        startNode(), endNode(), platform::CoordinateConverter::Datum::MapKit, this,
        [this, generation](const platform::RouteSearchResult& result) { searchAnswered(result, generation); });
}

void QNMapRouteLineController::onClickReverseGeocode()
{
    // Without a start point there is no coordinate to look up, so the transit search is not
    // started.
    if (!m_fromPointAnnotation)
        return;
    const quint64 generation = m_generation;
    // Always the start point's city, whatever the order of the ends.
    platform::ReverseGeocoder::shared()->reverseGeocode(
        m_fromPointAnnotation->coordinate(), platform::CoordinateConverter::Datum::MapKit, this,
        [this, generation](const platform::ReverseGeocodeResult& result, platform::MapSearchErrorCode code) {
            // Checked before the error code, so a failed lookup from an old refresh shows no hint.
            if (generation != m_generation)
                return;
            if (code != platform::MapSearchErrorCode::NoError) {
                showHintErrorCode(int(code));
                return;
            }
            onClickBusSearch(result.addressDetail.city);
        });
}

// Called directly from the checked geocode callback, so the counter captured here is still that of
// the same refresh.
void QNMapRouteLineController::onClickBusSearch(const QString& city)
{
    const quint64 generation = m_generation;
    platform::RouteSearch::shared()->transitSearch(
        city, startNode(), endNode(), platform::CoordinateConverter::Datum::MapKit, this,
        [this, generation](const platform::RouteSearchResult& result) { searchAnswered(result, generation); });
}

void QNMapRouteLineController::onClickDriveSearch()
{
    const quint64 generation = m_generation;
    platform::RouteSearch::shared()->drivingSearch(
        startNode(), endNode(), platform::CoordinateConverter::Datum::MapKit, this,
        [this, generation](const platform::RouteSearchResult& result) { searchAnswered(result, generation); });
}

void QNMapRouteLineController::searchAnswered(const platform::RouteSearchResult& result, quint64 generation)
{
    // An answer of a refresh that a newer one replaced never overwrites the newer results.
    if (generation != m_generation)
        return;
    // The progress display waits for the kind on screen; a quicker answer for another kind leaves
    // it up. The comparison needs the integer values of RouteKind to match the kinds used by the
    // header's menu.
    if (int(result.kind) == m_routeType)
        QNHUD::hideHud(this);
    // An error ends here for whichever kind it came from, and the result stored earlier for that
    // kind stays in place.
    if (result.error != platform::MapSearchErrorCode::NoError) {
        showHintErrorCode(int(result.error));
        return;
    }
    // Each kind has its own slot, so the answers may arrive in any order without overwriting one
    // another.
    switch (result.kind) {
    case platform::RouteKind::Walking: m_walkingRouteResult = result; break;
    case platform::RouteKind::Transit: m_transitRouteResult = result; break;
    case platform::RouteKind::Driving: m_drivingRouteResult = result; break;
    }
    tableView()->reloadData();
}

// A nullopt means that no hint is to be shown, which differs from returning a string. Codes 3 and
// 4 concern transit only: code 3 gives its text for route type 1 and nullopt for type 0 or 2.
std::optional<QString> QNMapRouteLineController::hintForErrorCode(int code, int routeType)
{
    switch (code) {
    case 1: return QStringLiteral("检索词有岐义");
    case 2: return QStringLiteral("检索地址有岐义");
    case 3: return routeType == 1 ? std::optional<QString>(QStringLiteral("该城市不支持公交搜索")) : std::nullopt;
    case 4: return routeType == 1 ? std::optional<QString>(QStringLiteral("不支持跨城市公交")) : std::nullopt;
    case 5: return QStringLiteral("没有找到检索结果");
    case 6: return QStringLiteral("起终点太近");
    case 7: return QStringLiteral("key错误");
    default: return QString();
    }
}

void QNMapRouteLineController::showHintErrorCode(int code)
{
    // Hidden first and in every case, even when the code turns out to have no hint.
    QNHUD::hideHud(this);
    if (const std::optional<QString> hint = hintForErrorCode(code, m_routeType))
        QNHUD::showHint(*hint);
}

// Type 0 is walking, 1 transit and any other value driving. The three operands are members of the
// same type, so the reference points at the member itself and no route list is copied.
const std::optional<platform::RouteSearchResult>& QNMapRouteLineController::shownResult() const
{
    return m_routeType == 0 ? m_walkingRouteResult : m_routeType == 1 ? m_transitRouteResult : m_drivingRouteResult;
}

int QNMapRouteLineController::numberOfRowsInSection(platform::TableView*, int)
{
    const auto& result = shownResult();
    // An empty optional, meaning no answer yet, counts as zero rows.
    return result ? int(result->routes.size()) : 0;
}

platform::TableViewCell* QNMapRouteLineController::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                         const platform::IndexPath& indexPath)
{
    // The static cast relies on tableView() having registered QNCouMapSelCell2 under this same
    // identifier.
    auto* cell = static_cast<QNCouMapSelCell2*>(tableView->dequeueReusableCell(QStringLiteral("Cell"), indexPath));
    // QList::value returns a default route for a row out of range, where at() would require a
    // valid index.
    if (const auto& result = shownResult())
        cell->setRouteLine(result->routes.value(indexPath.row));
    return cell;
}

std::optional<double> QNMapRouteLineController::heightForRowAtIndexPath(platform::TableView*,
                                                                        const platform::IndexPath& indexPath)
{
    const auto& result = shownResult();
    // Measures the same route that the cell will show, so height and content agree; without a
    // result it measures an empty route.
    return QNCouMapSelCell2::heightWithContent(result ? result->routes.value(indexPath.row) : platform::RouteLine());
}

void QNMapRouteLineController::didHighlightRowAtIndexPath(platform::TableView* tableView,
                                                          const platform::IndexPath& indexPath)
{
    // The qobject_cast gives null when there is no cell of this class for the row, and the colour
    // change is then skipped.
    if (auto* cell = qobject_cast<QNCouMapSelCell2*>(tableView->cellForRowAtIndexPath(indexPath)))
        cell->setContentBackgroundColor(QNColorTools::colorWithHexString(QStringLiteral("#e2e2e2")));
}

void QNMapRouteLineController::didUnhighlightRowAtIndexPath(platform::TableView* tableView,
                                                            const platform::IndexPath& indexPath)
{
    if (auto* cell = qobject_cast<QNCouMapSelCell2*>(tableView->cellForRowAtIndexPath(indexPath)))
        cell->setContentBackgroundColor(Qt::white);
}

void QNMapRouteLineController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    const auto& result = shownResult();
    // The bounds check has to come before at() below. It also covers a row index left over from a
    // longer list.
    if (!result || indexPath.row >= result->routes.size() || !navigationController())
        return;
    auto* step = new QNMapRouteStepController;
    step->setRouteLine(result->routes.at(indexPath.row));
    navigationController()->pushViewController(step, true);
}

// Opens the point picker for the start. The chosen position comes back through a block, which may
// run after this page is gone, hence the QPointer.
void QNMapRouteLineController::couMapSelHeaderViewLocation(QNCouMapSelHeaderView2*)
{
    if (!navigationController())
        return;
    auto* select = new QNMapSelectController;
    select->setFromPointAnnotation(m_fromPointAnnotation);
    const QPointer<QNMapRouteLineController> self(this);
    select->setViewDidLoadBlock([self](double latitude, double longitude) {
        if (!self || !self->m_fromPointAnnotation)
            return;
        // Changes the existing annotation in place: its title stays the same, and other holders of
        // the shared object see the new position as well.
        self->m_fromPointAnnotation->setCoordinate(QGeoCoordinate(latitude, longitude));
        self->refreshDataSource();
    });
    navigationController()->pushViewController(select, true);
}

// No search is started, since each refresh already asks for all three kinds. A kind whose answer
// is still missing shows no rows until searchAnswered reloads the table.
void QNMapRouteLineController::couMapSelHeaderViewSelectedIndex(int kind)
{
    m_routeType = kind;
    tableView()->reloadData();
}
