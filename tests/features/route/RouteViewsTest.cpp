// The route pages' parts without servers: estimate and summary texts, the route-kind toolbar's
// layout and touch bounds, the error hints by shown kind, the planning header's frames for both
// orders, the menu, the route and step cells and the step page's markers.
#include "features/route/QNCouMapNavToolbar.h"
#include "features/route/QNCouMapRouCell2.h"
#include "features/route/QNCouMapSelCell2.h"
#include "features/route/QNCouMapSelHeaderMenuView.h"
#include "features/route/QNCouMapSelHeaderView2.h"
#include "features/route/QNMapHomeController.h"
#include "features/route/QNMapRouteLineController.h"
#include "features/route/QNMapRouteStepController.h"
#include "features/route/RouteAnnotation.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/MapView.h"
#include "platform/ViewColors.h"
#include "platform/ViewTag.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

using platform::RouteKind;
using platform::RouteLine;
using platform::RouteStep;

namespace {

// Builds a step whose place follows from its distance: 100 gives a latitude of 24.5 + 0.001 =
// 24.501. Steps of different length therefore lie apart, while steps of equal length share a
// place. Two points, 0.001 degrees of longitude apart, give it a line to draw.
RouteStep step(RouteKind kind, int type, const QString& instruction, int distance = 100, const QString& vehicle = {})
{
    RouteStep s;
    s.kind = kind;
    s.stepType = type;
    s.instruction = instruction;
    s.distance = distance;
    s.vehicleTitle = vehicle;
    s.entrance = QGeoCoordinate(24.5 + distance / 1e5, 118.1);
    s.points = {s.entrance, QGeoCoordinate(24.5 + distance / 1e5, 118.101)};
    return s;
}

// Builds a route with fixed ends whatever its steps are. The distance and the time are set
// separately and are not the sum of the steps, so a test can vary one without the other.
RouteLine route(RouteKind kind, const QList<RouteStep>& steps, int distance = 1500, long long seconds = 600)
{
    RouteLine line;
    line.kind = kind;
    line.steps = steps;
    line.distance = distance;
    line.duration = platform::RouteDuration::fromSeconds(seconds);
    line.starting.location = QGeoCoordinate(24.49, 118.09);
    line.terminal.location = QGeoCoordinate(24.51, 118.11);
    return line;
}

// Sets the four parts as given, without carrying seconds into minutes, unlike the fromSeconds used
// by route().
platform::RouteDuration duration(int days, int hours, int minutes, int seconds)
{
    return platform::RouteDuration{days, hours, minutes, seconds};
}

} // namespace

TEST(RouteTextsTest, EstimatesSummariesAndCellTextsFollowTheDuration)
{
    struct Case {
        platform::RouteDuration duration;
        const char* estimate;
        const char* cell;
    };
    // Below a minute the seconds are shown; from there on days and hours are turned into minutes
    // and the seconds dropped. 1 day, 2 hours and 3 minutes are 1440 + 120 + 3 = 1563 minutes, and
    // 1 hour, 5 minutes and 30 seconds stay at 65.
    const Case cases[] = {
        {duration(0, 0, 0, 45), "约45秒", "45秒"},        {duration(0, 0, 0, 59), "约59秒", "59秒"},
        {duration(1, 2, 3, 0), "约1563分钟", "1563分钟"}, {duration(0, 1, 5, 30), "约65分钟", "65分钟"},
        {duration(2, 0, 3, 0), "约2883分钟", "2883分钟"},
    };
    for (const Case& c : cases) {
        platform::RouteSearchResult result;
        result.routes = {RouteLine()};
        result.routes[0].duration = c.duration;
        // The toolbar's estimate puts "约" before the time and the step page's summary does not;
        // otherwise both have to word a duration alike.
        EXPECT_EQ(QNMapHomeController::estimateText(result), QString::fromUtf8(c.estimate));
        EXPECT_TRUE(QNMapRouteStepController::summaryLine(result.routes[0]).startsWith(QString::fromUtf8(c.cell)));
    }
    // An error, or a success without a route: unknown.
    platform::RouteSearchResult failed;
    // The error is set beside a route, so the error alone must decide. The default result below is
    // the opposite case: no error was set, but there is no route to take a time from.
    failed.error = platform::MapSearchErrorCode::ResultNotFound;
    failed.routes = {RouteLine()};
    EXPECT_EQ(QNMapHomeController::estimateText(failed), QStringLiteral("未知"));
    EXPECT_EQ(QNMapHomeController::estimateText(platform::RouteSearchResult()), QStringLiteral("未知"));

    // The step page's distance: metres up to 999, then whole kilometres.
    for (auto [metres, text] : {std::pair{999, "999米"}, {1000, "1公里"}, {1999, "1公里"}}) {
        // The fraction of a kilometre is cut, not rounded: 1999 m still reads 1公里. The time is
        // held at 45 seconds, so only the right half of the line changes.
        RouteLine line = route(RouteKind::Walking, {}, metres, 45);
        EXPECT_EQ(QNMapRouteStepController::summaryLine(line), QStringLiteral("45秒   |   ") + QString::fromUtf8(text));
    }
    // The vehicle line: transit only, walks left out, no trailing dash.
    const RouteLine transit = route(RouteKind::Transit,
                                    {step(RouteKind::Transit, 2, "walk"), step(RouteKind::Transit, 0, "a", 800, "1路"),
                                     step(RouteKind::Transit, 1, "b", 900, "地铁2号线")});
    // In a transit route step type 2 is a walk, while 0 and 1 are rides. The walk comes first
    // here, so leaving it out must not put a dash in front of the first vehicle.
    EXPECT_EQ(QNMapRouteStepController::vehicleLine(transit), QStringLiteral("1路-地铁2号线"));
    EXPECT_EQ(QNMapRouteStepController::vehicleLine(route(RouteKind::Transit, {step(RouteKind::Transit, 2, "walk")})),
              QString());
    // The driving step does carry a vehicle title, so the empty answer comes from the route's kind
    // and not from a missing title.
    EXPECT_EQ(
        QNMapRouteStepController::vehicleLine(route(RouteKind::Driving, {step(RouteKind::Driving, 0, "d", 1, "x")})),
        QString());
}

TEST(RouteTextsTest, TheEstimateWalksStrictlyBelowOneKilometre)
{
    EXPECT_TRUE(QNMapHomeController::walksDistance(999));
    // 999.99 would round to 1000; it still counts as a walk, so the distance has to be compared
    // with its fraction.
    EXPECT_TRUE(QNMapHomeController::walksDistance(999.99));
    EXPECT_FALSE(QNMapHomeController::walksDistance(1000));
    EXPECT_FALSE(QNMapHomeController::walksDistance(1000.01));
}

TEST(RouteToolbarTest, LayoutAndTouchBounds)
{
    QNCouMapNavToolbar toolbar;
    toolbar.resize(375, 60);
    toolbar.show();
    // Icons are 24 wide. The right one ends 24 before the edge, 375 - 24 - 24 = 327, and the
    // middle one stands 56 to its left, at 271. The summary runs from 24 + 24 + 23.5 = 71.5 to 271
    // - 23.5 = 247.5, which makes it 176 wide.
    EXPECT_EQ(toolbar.imageView2()->geometry(), QRect(327, 12, 24, 24));
    EXPECT_EQ(toolbar.imageView1()->geometry(), QRect(271, 12, 24, 24));
    EXPECT_EQ(toolbar.imageView()->geometry(), QRect(24, 12, 24, 24));
    EXPECT_EQ(toolbar.label1()->geometry(), QRect(271, 41, 24, 12));
    // The panel that lights up reaches 4 beyond its icon on both sides: 327 - 4 = 323, and 24 + 8
    // = 32 wide.
    EXPECT_EQ(toolbar.backgroundView(2)->geometry(), QRect(323, 8, 32, 48));
    // Summary: from 23.5 right of the left icon to 23.5 before the middle one.
    EXPECT_EQ(toolbar.label3()->geometry(), QRectF(71.5, 20, 176, 20).toRect());

    // One x with the cell that lights up and the cell that is chosen. The two have different
    // borders for the right cell, 327 - 32 = 295 and 327 - 16 = 311, so between them the right
    // cell lights up and the middle one is chosen. The borders are exclusive: 311 still selects
    // the middle cell and 247.5 the left one.
    struct Case {
        double x;
        int highlight;
        int selection;
    };
    // Right icon at 327 (highlight past 295, selection past 311), middle at 271 (past 247.5).
    const Case cases[] = {{340, 2, 2}, {311.5, 2, 2}, {311, 2, 1},   {307, 2, 1}, {295.5, 2, 1},
                          {295, 1, 1}, {248, 1, 1},   {247.5, 0, 0}, {10, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(QNCouMapNavToolbar::highlightCellAt(c.x, 375), c.highlight) << c.x;
        EXPECT_EQ(QNCouMapNavToolbar::selectionCellAt(c.x, 375), c.selection) << c.x;
    }
}

namespace {

// Keeps the reported kinds in order, so a touch that must report nothing shows as an unchanged
// list.
struct KindRecorder : QNCouMapNavToolbarDelegate {
    QList<int> kinds;
    void couMapNavToolbar(int kind) override { kinds.append(kind); }
};

} // namespace

// Uses real mouse events to check both halves of a touch: the press lights a cell by its position,
// and the release reports the tag of the chosen cell's label, not its index.
TEST(RouteToolbarTest, TouchesHighlightAndReportTheCellsKind)
{
    QNCouMapNavToolbar toolbar;
    toolbar.resize(375, 60);
    toolbar.show();
    KindRecorder recorder;
    toolbar.setDelegate(&recorder);
    // Left is tagged 1 and middle 0, the reverse of their positions, so a toolbar that reported
    // the index instead of the tag would fail the checks below.
    platform::ViewTag::setTag(toolbar.label(), 1);
    platform::ViewTag::setTag(toolbar.label1(), 0);
    const auto highlighted = [&](int cell) {
        return toolbar.backgroundView(cell)->palette().color(QPalette::Window) == QColor(0xF0, 0xF0, 0xF0);
    };
    // x = right icon x - 20: the right cell lights up, the middle cell's kind is chosen.
    QTest::mousePress(&toolbar, Qt::LeftButton, {}, QPoint(307, 30));
    EXPECT_TRUE(highlighted(2));
    EXPECT_FALSE(highlighted(1));
    QTest::mouseRelease(&toolbar, Qt::LeftButton, {}, QPoint(307, 30));
    EXPECT_FALSE(highlighted(2));
    // 307 lies between the borders 295 and 311: the right cell was lit, but the middle one is
    // chosen, and its tag is 0.
    EXPECT_EQ(recorder.kinds, QList<int>{0});

    // The touch starts inside the left cell and ends at y = -3, just outside the bar. It must
    // count as abandoned although its x never left the cell.
    QTest::mousePress(&toolbar, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_TRUE(highlighted(0));
    QTest::mouseRelease(&toolbar, Qt::LeftButton, {}, QPoint(30, -3));
    EXPECT_FALSE(highlighted(0)) << "a release above the bar clears the highlight";
    EXPECT_EQ(recorder.kinds, QList<int>{0}) << "and selects nothing";

    QTest::mouseClick(&toolbar, Qt::LeftButton, {}, QPoint(340, 30));
    QTest::mouseClick(&toolbar, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(recorder.kinds, (QList<int>{0, 2, 1}));

    toolbar.setUserInteractionEnabled(false);
    EXPECT_FALSE(toolbar.isUserInteractionEnabled());
}

TEST(RoutePlanningTest, ErrorHintsDependOnTheShownKind)
{
    struct Case {
        int code;
        int routeType;
        const char* hint; // nullptr: no hint
    };
    // Codes 3 and 4 concern transit, so they give a hint for kind 1 and nothing for the other
    // kinds listed with them. The remaining codes appear with one kind each.
    const Case cases[] = {
        {1, 0, "检索词有岐义"},
        {2, 2, "检索地址有岐义"},
        {3, 0, nullptr},
        {3, 2, nullptr},
        {3, 1, "该城市不支持公交搜索"},
        {4, 0, nullptr},
        {4, 1, "不支持跨城市公交"},
        {5, 1, "没有找到检索结果"},
        {6, 0, "起终点太近"},
        {7, 2, "key错误"},
        {9, 0, ""},
        {0, 1, ""},
    };
    for (const Case& c : cases) {
        const std::optional<QString> hint = QNMapRouteLineController::hintForErrorCode(c.code, c.routeType);
        // A null entry demands that the function returns no value at all, which is a different
        // answer from returning a text. Code and kind are added to the failure message, since all
        // cases share these two checks.
        if (c.hint)
            EXPECT_EQ(hint, std::optional<QString>(QString::fromUtf8(c.hint))) << c.code << " " << c.routeType;
        else
            EXPECT_EQ(hint, std::nullopt) << c.code << " " << c.routeType;
    }
}

TEST(RoutePlanningTest, HeaderFramesFollowTheSortOrder)
{
    // The clock moves only when the driver advances it, so a slide can be stopped halfway. Clock
    // and driver are declared before the header and therefore outlive it.
    platform::ManualClock clock;
    testsupport::ManualAnimationDriver driver{clock};
    QNCouMapSelHeaderView2 header(QRect(0, 0, 375, 140));
    header.setToPointAnnotation(
        std::make_shared<platform::PointAnnotation>(QGeoCoordinate(24.5, 118.1), QStringLiteral("栖川书店")));
    int finished = -1;
    header.setExchangeFinish([&](int sortIndex) { finished = sortIndex; });
    driver.advance(400);
    const double b = 341; // the swap button at w - 34
    EXPECT_EQ(header.exchangeBtn()->geometry(), QRect(341, 32, 18, 24));
    // The header's 140 are made up of the two lines with 88, a gap of 8 and the menu with 44,
    // which is why the menu starts at 96.
    EXPECT_EQ(header.mainView()->geometry(), QRect(0, 0, 375, 88));
    EXPECT_EQ(header.menuView()->geometry(), QRect(0, 96, 375, 44));

    // Everything is measured from the swap button at 341: the labels end 12 before it (44 + 285 =
    // 329) and the divider 11 before it (8 + 322 = 330). The icons differ in size but share a
    // centre, 12 + 10 and 16 + 6 both being 22. The lower line is centred on 66.5, from 60.5 + 6
    // for the icon and 56.5 + 10 for the label.
    const auto frames0 = QNCouMapSelHeaderView2::lineFrames(0, b);
    EXPECT_EQ(frames0.fromIcon, QRectF(12, 12, 20, 20));
    EXPECT_EQ(frames0.fromLabel, QRectF(44, 12, 285, 20));
    EXPECT_EQ(frames0.lineView, QRectF(8, 44, 322, 0.5));
    EXPECT_EQ(frames0.toIcon, QRectF(16, 60.5, 12, 12));
    EXPECT_EQ(frames0.toLabel, QRectF(44, 56.5, 285, 20));
    // In the swapped order both parts of a line move by 44.5, the destination up and the start
    // down: 56.5 - 12 for the labels and 60.5 - 16 for the destination's icon. The divider keeps
    // its place.
    const auto frames1 = QNCouMapSelHeaderView2::lineFrames(1, b);
    EXPECT_EQ(frames1.toIcon, QRectF(16, 16, 12, 12));
    EXPECT_EQ(frames1.toLabel, QRectF(44, 12, 285, 20));
    EXPECT_EQ(frames1.lineView, frames0.lineView);
    EXPECT_EQ(frames1.fromIcon, QRectF(12, 56.5, 20, 20));
    EXPECT_EQ(frames1.fromLabel, QRectF(44, 56.5, 285, 20));

    EXPECT_EQ(header.fromLabel()->geometry(), frames0.fromLabel.toAlignedRect());
    EXPECT_EQ(header.toLabel()->text(), QStringLiteral("栖川书店"));
    header.exchangeBtn()->click();
    // The callback has the new order before the clock has moved, so a page can start its search
    // without waiting for the slide.
    EXPECT_EQ(finished, 1);
    driver.advance(150);
    EXPECT_NE(header.fromLabel()->geometry(), frames1.fromLabel.toAlignedRect()) << "moving for 0.3 s";
    // 150 + 200 = 350 ms, past the end of the slide at 300.
    driver.advance(200);
    EXPECT_EQ(header.fromLabel()->geometry(), frames1.fromLabel.toAlignedRect());
    EXPECT_EQ(header.toIcon()->geometry(), frames1.toIcon.toAlignedRect());
    EXPECT_EQ(header.fromLabel()->text(), QStringLiteral("我的位置"));
    header.exchangeBtn()->click();
    EXPECT_EQ(finished, 0);
}

namespace {

// Counts taps on the start line and keeps the chosen kinds in order, repeats included.
struct HeaderRecorder : QNCouMapSelHeaderView2Delegate {
    QList<int> kinds;
    int locations = 0;
    void couMapSelHeaderViewLocation(QNCouMapSelHeaderView2*) override { ++locations; }
    void couMapSelHeaderViewSelectedIndex(int kind) override { kinds.append(kind); }
};

} // namespace

// Checks the chain from a menu button through the menu to the header and on to its delegate,
// together with the marker, which needs the clock to be advanced before its frame can be read.
TEST(RoutePlanningTest, TheMenuSlidesItsMarkerAndTellsTheHeader)
{
    platform::ManualClock clock;
    testsupport::ManualAnimationDriver driver{clock};
    QNCouMapSelHeaderView2 header(QRect(0, 0, 375, 140));
    HeaderRecorder recorder;
    header.setDelegate(&recorder);
    header.show();
    driver.advance(400);
    QNCouMapSelHeaderMenuView* menu = header.menuView();
    EXPECT_TRUE(menu->walkBtn()->isSelected());
    // Three equal parts of 375 are 125 each, so the marker stands at 0 for walking and at 125 for
    // transit. With 42.5 + 1.5 = 44 it ends on the menu's lower edge.
    EXPECT_EQ(menu->shortLineView()->geometry(), QRectF(0, 42.5, 125, 1.5).toAlignedRect());
    menu->busBtn()->click();
    EXPECT_TRUE(menu->busBtn()->isSelected());
    EXPECT_FALSE(menu->walkBtn()->isSelected());
    driver.advance(350);
    EXPECT_EQ(menu->shortLineView()->geometry(), QRectF(125, 42.5, 125, 1.5).toAlignedRect());
    menu->busBtn()->click(); // the selected one again still tells
    EXPECT_EQ(recorder.kinds, (QList<int>{1, 1}));
    EXPECT_EQ(header.selIndex(), 1);

    // The click goes to the label itself, yet it has to arrive at the header's delegate as a tap
    // on the start line.
    QTest::mouseClick(header.fromLabel(), Qt::LeftButton, {}, QPoint(5, 5));
    testsupport::processEvents();
    EXPECT_EQ(recorder.locations, 1);
}

TEST(RouteCellsTest, RouteCellTitlesAndReuseAcrossKinds)
{
    // Two walks of 120 and 80 add up to the 200 m expected in the walking label, while the two
    // rides supply the title. The 59 seconds stay below a minute, and the 1500 m are given
    // separately from the steps.
    const RouteLine transit =
        route(RouteKind::Transit,
              {step(RouteKind::Transit, 2, "w1", 120), step(RouteKind::Transit, 0, "b", 900, "1路"),
               step(RouteKind::Transit, 2, "w2", 80), step(RouteKind::Transit, 1, "s", 900, "地铁1号线")},
              1500, 59);
    // Two days and 180 seconds are 2880 + 3 = 2883 minutes; 80 m come out as 0.08公里 because the
    // cell shows kilometres with two decimals at this length too.
    const RouteLine driving =
        route(RouteKind::Driving, {step(RouteKind::Driving, 0, "向东行驶"), step(RouteKind::Driving, 0, "右转")}, 80,
              2 * 86400 + 180);
    const RouteLine walking =
        route(RouteKind::Walking, {step(RouteKind::Walking, 2, "出发"), step(RouteKind::Walking, 2, "到达")});
    const RouteLine walksOnly = route(RouteKind::Transit, {step(RouteKind::Transit, 2, "w", 640)});

    // One cell takes four routes in turn, as a table reuses it. What one kind hides another has to
    // show again: the walking label goes with the driving route and its line is back for the last
    // transit route.
    QNCouMapSelCell2 cell(platform::TableViewCell::Style::Default, QStringLiteral("Cell"));
    cell.resize(375, 80);
    cell.setRouteLine(transit);
    EXPECT_EQ(cell.titleLabel()->text(), QStringLiteral("1路-地铁1号线"));
    EXPECT_EQ(cell.minLabel()->text(), QStringLiteral("59秒"));
    EXPECT_EQ(cell.disLabel()->text(), QStringLiteral("1.50公里"));
    EXPECT_EQ(cell.walkDisLabel()->text(), QStringLiteral("步行200米"));
    EXPECT_FALSE(cell.walkDisLabel()->isHidden());
    // The panel leaves 8 free at the left, the right and the top: 375 - 16 = 359 wide and 80 - 8 =
    // 72 high. It reaches the lower edge, so the gap between rows comes from the top margin of the
    // next one.
    EXPECT_EQ(cell.contentView()->geometry(), QRect(8, 8, 359, 72));
    EXPECT_EQ(cell.minLabel()->y(), 44);

    cell.setRouteLine(driving);
    EXPECT_EQ(cell.titleLabel()->text(), QStringLiteral("向东行驶-右转"));
    EXPECT_EQ(cell.minLabel()->text(), QStringLiteral("2883分钟"));
    EXPECT_EQ(cell.disLabel()->text(), QStringLiteral("0.08公里"));
    EXPECT_TRUE(cell.walkDisLabel()->isHidden());
    EXPECT_TRUE(cell.lineView2()->isHidden());
    cell.setRouteLine(walking);
    // Walking instructions are joined by a space, driving ones by a dash.
    EXPECT_EQ(cell.titleLabel()->text(), QStringLiteral("出发 到达"));
    cell.setRouteLine(walksOnly);
    // Without a ride there is no vehicle to name, so the title is empty and the walking distance
    // alone describes the route.
    EXPECT_EQ(cell.titleLabel()->text(), QString());
    EXPECT_EQ(cell.walkDisLabel()->text(), QStringLiteral("步行640米"));
    EXPECT_FALSE(cell.lineView2()->isHidden());
    EXPECT_EQ(QNCouMapSelCell2::heightWithContent(driving), 80);
}

TEST(RouteCellsTest, StepCellIconsHeightsAndInstructions)
{
    struct IconCase {
        RouteKind kind;
        int type;
        const char* icon;
    };
    // Within a transit route the type decides: 2 is a walk and takes the walking icon, while 0 and
    // 1 share the bus icon.
    const IconCase icons[] = {{RouteKind::Transit, 2, "route_icon_walking"},
                              {RouteKind::Transit, 0, "route_icon_bus"},
                              {RouteKind::Transit, 1, "route_icon_bus"},
                              {RouteKind::Driving, 0, "route_icon_drive"},
                              {RouteKind::Walking, 2, "route_icon_walking"}};
    for (const IconCase& c : icons)
        EXPECT_EQ(QNCouMapRouCell2::iconNameFor(step(c.kind, c.type, "x")), QLatin1String(c.icon));

    // One line: one line's text height plus 24; longer texts grow by whole lines.
    const RouteStep shortStep = step(RouteKind::Walking, 2, QStringLiteral("右转"));
    QTextDocument one;
    QNCouMapRouCell2::attributedTextViewWithContent(one, QStringLiteral("右转"), QNCouMapRouCell2::widthBus());
    EXPECT_EQ(one.lineCount(), 1);
    const float oneLine = QNCouMapRouCell2::heightWithContent(shortStep);
    // The document's height is cut to a whole number before 24 is added, so row heights have no
    // fraction. The cast to float mirrors that calculation and makes an exact comparison possible.
    EXPECT_EQ(oneLine, float(int(one.size().height())) + 24.0f);
    // Sixty wide characters do not fit on one line of the text's width, so the row has to grow.
    const RouteStep longStep = step(RouteKind::Walking, 2, QString(60, QChar(0x8def)));
    const float longer = QNCouMapRouCell2::heightWithContent(longStep);
    EXPECT_GT(longer, oneLine + 14);

    QNCouMapRouCell2 cell(platform::TableViewCell::Style::Default, QStringLiteral("Cell"));
    cell.resize(375, int(longer));
    cell.setRouteStep(longStep);
    // The icon stays centred in the row however many lines the text takes: 20 high, it starts at
    // half of what the row leaves over.
    EXPECT_EQ(cell.iconImageView()->geometry(), QRectF(16, (longer - 20) / 2, 20, 20).toRect());
    EXPECT_EQ(cell.contentTextView()->geometry().topLeft(), QPoint(48, 12));
    EXPECT_EQ(cell.contentTextView()->width(), QNCouMapRouCell2::widthBus());
    // The text lets mouse events pass, so a press on it reaches the row beneath.
    EXPECT_TRUE(cell.contentTextView()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(cell.contentTextView()->toPlainText(), longStep.instruction);

    struct TextCase {
        QString in;
        QString out;
    };
    // Opening tags with a colour attribute go, whatever the case of the letters and with either
    // kind of quote or none. An opening tag without a colour stays as text, but its closing tag is
    // removed all the same, which leaves "<font size=3>x".
    const TextCase texts[] = {
        {QStringLiteral("乘坐<font color=\"#313233\">1路</font>，经过<font color=\"#313233\">5</font>站"),
         QStringLiteral("乘坐1路，经过5站")},
        {QStringLiteral("<FONT COLOR='red'>A</font><Font Color=x>B</font>"), QStringLiteral("AB")},
        {QStringLiteral("无标记"), QStringLiteral("无标记")},
        {QStringLiteral("<font size=3>x</font>"), QStringLiteral("<font size=3>x")},
        {QString(), QStringLiteral("")},
    };
    for (const TextCase& c : texts)
        EXPECT_EQ(QNCouMapRouCell2::instructionBy(c.in), c.out) << c.in.toStdString();
    // In Qt a null string equals an empty one under ==, so the comparison in the loop could not
    // reveal a null result; this check does.
    EXPECT_FALSE(QNCouMapRouCell2::instructionBy(QString()).isNull());
}

TEST(RouteCellsTest, StepCellsDrawTheProvidersColourSpansAndMeasureTheSameText)
{
    // Mixes the two tag spellings that carry a colour with a bold tag and an entity. The last two
    // must appear letter for letter, so the instruction cannot simply be handed to the document as
    // HTML.
    const RouteStep ride =
        step(RouteKind::Transit, 0,
             QStringLiteral("乘坐<font color=\"#3385ff\">1路</font>，经过<FONT COLOR='#3385ff'>5</font>"
                            "站，到达<b>栖湖南路&amp;</b>"));
    QNCouMapRouCell2 cell(platform::TableViewCell::Style::Default, QStringLiteral("Cell"));
    const float height = QNCouMapRouCell2::heightWithContent(ride);
    cell.resize(375, int(height));
    cell.setRouteStep(ride);
    QTextDocument* shown = cell.contentTextView()->document();
    // The spans colour their words; any other markup is text.
    EXPECT_EQ(shown->toPlainText(), QStringLiteral("乘坐1路，经过5站，到达<b>栖湖南路&amp;</b>"));
    // charFormat describes the character in front of the cursor, so the position is moved one past
    // the word's start to read the word's first character.
    const auto colourAt = [&](const QString& word) {
        QTextCursor at(shown);
        at.setPosition(int(shown->toPlainText().indexOf(word)) + 1);
        return at.charFormat().foreground().color();
    };
    EXPECT_EQ(colourAt(QStringLiteral("1路")), QColor("#3385ff"));
    EXPECT_EQ(colourAt(QStringLiteral("5")), QColor("#3385ff"));
    EXPECT_EQ(colourAt(QStringLiteral("乘坐")), QColor("#333333"));
    EXPECT_EQ(colourAt(QStringLiteral("湖滨")), QColor("#333333"));
    // Measured with the same document that is drawn.
    EXPECT_EQ(cell.contentTextView()->height(),
              int(QNCouMapRouCell2::heightTextViewWithContent(ride.instruction, QNCouMapRouCell2::widthBus())));
    // The row height was computed before the cell existed. Getting the same number from the
    // document on screen shows that measuring and drawing break the text into the same lines.
    EXPECT_EQ(height, float(int(shown->size().height())) + 24.0f);
    testsupport::saveWidgetPicture(&cell, QStringLiteral("route-step-cell"));
}

namespace {

// Lists the marker types in the order in which the page added them. The cast is unchecked, so this
// may be used only on a map whose annotations are all RouteAnnotation.
QList<int> markerKinds(platform::MapView* map)
{
    QList<int> kinds;
    for (const auto& annotation : map->annotations())
        kinds.append(static_cast<RouteAnnotation*>(annotation.get())->type());
    return kinds;
}

} // namespace

TEST(RouteStepPageTest, MarkersRowsAndHeaderOfARoute)
{
    struct Case {
        RouteLine line;
        QList<int> kinds;
    };
    RouteLine driving = route(RouteKind::Driving,
                              {step(RouteKind::Driving, 0, "a", 100), step(RouteKind::Driving, 0, "b", 200),
                               step(RouteKind::Driving, 0, "c", 300)});
    // A direction counts in steps of 30 degrees, so 3 becomes the 90 expected of this step's
    // marker below.
    driving.steps[1].direction = 3;
    driving.wayPoints = {platform::RouteNode{QGeoCoordinate(24.5, 118.105), QStringLiteral("途经点")}};
    // The expected kinds follow the order of adding: the start (0) before the first step's marker,
    // the end (1) before the last step's, and way points (5) after all steps. Step markers are 4
    // for driving and walking and 3 for transit. A single step is both first and last, hence 0, 1,
    // 4; without steps there are no markers.
    const Case cases[] = {
        {driving, {0, 4, 4, 1, 4, 5}},
        // One step: both ends.
        {route(RouteKind::Walking, {step(RouteKind::Walking, 2, "only")}), {0, 1, 4}},
        {route(RouteKind::Transit, {step(RouteKind::Transit, 2, "w"), step(RouteKind::Transit, 0, "b", 500, "1路")}),
         {0, 3, 1, 3}},
        {route(RouteKind::Walking, {}), {}},
    };
    for (const Case& c : cases) {
        // Each case gets a new page, and the route is set before view() loads it, so the markers
        // counted belong to that route alone.
        QNMapRouteStepController page;
        page.setRouteLine(c.line);
        page.view()->resize(375, 667);
        EXPECT_EQ(markerKinds(page.mapView()), c.kinds);
        EXPECT_EQ(page.tableView()->numberOfRowsInSection(0), c.line.steps.size());
        // The whole route is one overlay, however many steps it has, and a route without steps
        // still has it.
        EXPECT_EQ(page.mapView()->overlays().size(), 1);
        EXPECT_FALSE(page.headerLabel()->text().isEmpty()) << "the summary stands even without steps";
    }
    QNMapRouteStepController page;
    page.setRouteLine(driving);
    page.view()->resize(375, 667);
    const auto annotations = page.mapView()->annotations();
    // Index 2 is the second step's marker: the start and the first step's marker come before it.
    EXPECT_EQ(static_cast<RouteAnnotation*>(annotations[2].get())->degree(), 90);
    EXPECT_EQ(annotations[0]->title(), QStringLiteral("起点"));
    EXPECT_EQ(annotations[3]->title(), QStringLiteral("终点"));
    EXPECT_EQ(annotations[5]->title(), QStringLiteral("途经点"));
    auto* view = page.viewForAnnotation(page.mapView(), annotations[4]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->reuseIdentifier(), QStringLiteral("route_node"));
    // Index 4 is the third step, whose direction the test leaves unset, so its marker is not
    // turned.
    EXPECT_EQ(view->rotation(), 0 * 30);
    EXPECT_FALSE(view->image().isNull());
    EXPECT_TRUE(view->canShowCallout());
    // The view was requested directly and not by the map, so the test has to delete it.
    delete view;
}
