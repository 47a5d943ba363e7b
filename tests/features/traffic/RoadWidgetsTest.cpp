// The road widgets: the road cell (times, distances, statuses, collecting behind the login),
// the read-out switch panel, the button column with its panel, and the callout view.
#include "RoadTestSupport.h"

#include "base/GWImageService.h"
#include "features/traffic/ZRBroadcastLocationNavigationView.h"
#include "features/traffic/ZRBroadcastSwitchView.h"
#include "features/traffic/ZRRoadConditionDetailCommonTableViewCell.h"
#include "features/traffic/ZRRoadConditionInfoAnnotation.h"
#include "features/traffic/ZRRoadConditionInfoCalloutView.h"
#include "features/traffic/ZRRoadDetailTableViewCell.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "tests/features/FeatureStandIn.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

using roadtest::CollectPath;
using roadtest::report;
using roadtest::shownAlert;

namespace {

// Resets the shared road state on both sides of a test: before it, so that leftovers of other
// suites do not count, and after it, so that switches or collected rows set here do not reach the
// next suite.
class RoadWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override { roadtest::resetRoadState(); }
    void TearDown() override { roadtest::resetRoadState(); }
};

} // namespace

TEST_F(RoadWidgetsTest, AgesAndDistancesReadAsTheListsWriteThem)
{
    // The pairs sit on the edges of the units: 59 minutes is still minutes and 60 the first hour,
    // 1439 / 60 gives 23 hours and 1440 the first day. Parts of a unit are dropped, not rounded:
    // 4000 / 1440 is 2.8 and reads as 2 days.
    const std::pair<int, const char*> ages[] = {{0, "刚刚"},        {1, "刚刚"},       {2, "2分钟以前"},
                                                {59, "59分钟以前"}, {60, "1小时以前"}, {1439, "23小时以前"},
                                                {1440, "1天以前"},  {4000, "2天以前"}};
    for (const auto& [minutes, text] : ages)
        EXPECT_EQ(ZRRoadDetailTableViewCell::stringFromMinuteNumber(minutes), QString::fromUtf8(text)) << minutes;
    // Metres hold up to 999; from 1000 on whole kilometres are shown, cut and not rounded, so 1999
    // still reads as 1 and 2500 as 2.
    const std::pair<const char*, const char*> distances[] = {
        {"999", "距离:999米"}, {"1000", "距离:1千米"}, {"1999", "距离:1千米"}, {"2500", "距离:2千米"}};
    for (const auto& [metres, text] : distances)
        EXPECT_EQ(ZRRoadDetailTableViewCell::distanceText(QLatin1String(metres)), QString::fromUtf8(text)) << metres;
    // Commenters' mobiles stay masked, short ones as far as their characters go.
    EXPECT_EQ(ZRRoadConditionDetailCommonTableViewCell::maskedMobile(QStringLiteral("13800138000")),
              QStringLiteral("138****8000"));
    // The first three characters stay and up to four stars follow. Five characters leave two to
    // hide, which gives two stars and no tail; with two characters there is nothing left to mask.
    EXPECT_EQ(ZRRoadConditionDetailCommonTableViewCell::maskedMobile(QStringLiteral("13800")), QStringLiteral("138**"));
    EXPECT_EQ(ZRRoadConditionDetailCommonTableViewCell::maskedMobile(QStringLiteral("12")), QStringLiteral("12"));
}

TEST_F(RoadWidgetsTest, ATitleTooLongForTheCellEndsInAnEllipsis)
{
    ZRRoadDetailTableViewCell cell;
    cell.resize(375, 52);
    cell.show();
    // report hands back a QVariant, so the record is taken out of it, given the long title and
    // wrapped again for bindData.
    auto record = report<ZRNearbyRoadConditionBroadcastInfo>(3, 4, QStringLiteral("850"), 61)
                      .value<ZRNearbyRoadConditionBroadcastInfo>();
    record.title = QStringLiteral("澄江路与望潮大道交叉口往青屿方向三百米处的施工路段");
    cell.bindData(QVariant::fromValue(record));
    auto* title = qobject_cast<platform::Label*>(cell.roadNameLabel());
    ASSERT_NE(title, nullptr);
    // text() has to keep the full title; only displayedText() is shortened. Code that reads the
    // label back would otherwise get the cut version.
    EXPECT_EQ(title->text(), record.title);
    EXPECT_TRUE(title->displayedText().endsWith(QChar(0x2026))) << title->displayedText().toStdString();
    // Measured in the label's own font, so a change of font cannot let the shortened title run
    // past the label unnoticed.
    EXPECT_LE(QFontMetrics(title->font()).horizontalAdvance(title->displayedText()), title->width());
}

TEST_F(RoadWidgetsTest, TheCellShowsTheReportAndShowsTheDistanceAgainWhenReused)
{
    ZRRoadDetailTableViewCell cell;
    cell.resize(375, 52);
    cell.show();
    // Status 4 brings the text and the red mark checked below, and 61 minutes are cut to one hour.
    // The last argument marks the report as collected, so the button must start out selected
    // without a click.
    cell.bindData(report<ZRNearbyRoadConditionBroadcastInfo>(3, 4, QStringLiteral("850"), 61, true));
    EXPECT_EQ(cell.roadNameLabel()->text(), QStringLiteral("road 3"));
    EXPECT_EQ(cell.roadConditionDetailLabel()->text(), QStringLiteral("detail 3"));
    EXPECT_EQ(cell.timeLabel()->text(), QStringLiteral("1小时以前"));
    EXPECT_EQ(cell.roadMarkLabel()->text(), QStringLiteral("拥堵"));
    EXPECT_EQ(cell.markView()->palette().color(QPalette::Window), QColor(254, 0, 0));
    EXPECT_TRUE(cell.collectionButton()->isSelected());
    EXPECT_EQ(cell.distanceLabel()->text(), QStringLiteral("距离:850米"));
    // The room kept beside the time is the width of the distance label plus a gap of 12, so it
    // follows the text of the distance and is no fixed number.
    EXPECT_EQ(cell.titleToTimeConstraint(), cell.distanceLabel()->width() + 12);
    testsupport::saveWidgetPicture(&cell, QStringLiteral("road-cell"));

    // Without a distance, and with a status the lists do not know.
    cell.bindData(report<ZRRoadConditionBroadcastInfo>(4, 7));
    // A reused cell still holds the 850 metres of the report before. Label, icon and the room kept
    // for them must all go, or the old distance would show under the new report.
    EXPECT_FALSE(cell.distanceLabel()->isVisible());
    EXPECT_FALSE(cell.locationImageView()->isVisible());
    EXPECT_EQ(cell.titleToTimeConstraint(), 0);
    EXPECT_EQ(cell.timeLabel()->font().pixelSize(), 12);
    // Status 7 has neither text nor colour. The red of the earlier status must be cleared too,
    // which is why the background fill is checked and not only the text.
    EXPECT_TRUE(cell.roadMarkLabel()->text().isEmpty());
    EXPECT_FALSE(cell.markView()->autoFillBackground());
    EXPECT_FALSE(cell.collectionButton()->isSelected());
    // The same cell with a distance again shows it.
    cell.bindData(report<ZRRoadConditionBroadcastInfo>(5, 2, QStringLiteral("2500")));
    // Hiding has to be undone by the next bind. A cell that only ever hid the label would pass the
    // checks above and fail here.
    EXPECT_TRUE(cell.distanceLabel()->isVisible());
    EXPECT_EQ(cell.distanceLabel()->text(), QStringLiteral("距离:2千米"));
    // More than the gap of 12 means that the label's own width is counted in again.
    EXPECT_GT(cell.titleToTimeConstraint(), 12);
}

TEST_F(RoadWidgetsTest, ACellBoundBeforeItShowsKeepsDistanceTimeAndIconsApart)
{
    // 375 is the width the other tests use; 320 leaves the parts 55 points less room, so an
    // overlap shows there first.
    for (int width : {375, 320}) {
        // As a table does it: bound first, shown after.
        ZRRoadDetailTableViewCell cell;
        cell.resize(width, ZRRoadDetailTableViewCell::Height);
        cell.bindData(report<ZRNearbyRoadConditionBroadcastInfo>(7, 5, QStringLiteral("311"), 1500, false));
        cell.show();
        // Lets pending resize and layout events run before any geometry is read.
        testsupport::processEvents();
        // A label's box can be wider than its words, so boxes may overlap while nothing drawn
        // does. This takes only the part the text fills: a right-aligned box ending at x 200 with
        // 50 points of text gives a rectangle from 150, a left-aligned one starts at the box's own
        // x.
        const auto textRect = [](const QLabel* label) {
            const QRect box = label->geometry();
            const int text = label->fontMetrics().horizontalAdvance(label->text());
            return label->alignment() & Qt::AlignRight ? QRect(box.right() - text, box.y(), text, box.height())
                                                       : QRect(box.x(), box.y(), text, box.height());
        };
        // Icons, title and button go in with their full geometry, because they use their whole
        // box; distance and time go in with the text rectangle.
        const QList<QPair<const char*, QRect>> parts = {
            {"source icon", cell.roadMarkImageView()->geometry()},
            {"title", cell.roadNameLabel()->geometry()},
            {"location icon", cell.locationImageView()->geometry()},
            {"distance", textRect(cell.distanceLabel())},
            {"time", textRect(cell.timeLabel())},
            {"collect", cell.collectionButton()->geometry()},
        };
        // Starting j at i + 1 compares two parts once and never a part with itself. Six parts make
        // 15 pairs.
        for (int i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(cell.contentView()->rect().contains(parts[i].second)) << parts[i].first << " at " << width;
            for (int j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i].second.intersects(parts[j].second))
                    << parts[i].first << " and " << parts[j].first << " at " << width;
        }
        // The overlap check uses the text's width and would not notice a label too narrow for it.
        // This makes sure that the distance is not cut off.
        EXPECT_GE(cell.distanceLabel()->width(),
                  cell.distanceLabel()->fontMetrics().horizontalAdvance(cell.distanceLabel()->text()));
        testsupport::saveWidgetPicture(&cell, QStringLiteral("road-cell-bound-before-shown-%1").arg(width));
    }
}

// Two cells hold report 5020, as a list and a callout would at the same time, and a third holds
// 5021. What is clicked in one cell of 5020 must show in the other and must leave the third alone.
TEST_F(RoadWidgetsTest, CollectingNeedsALoginAndChangesEveryCellOfTheReport)
{
    featuretest::StandInServers servers;
    ZRRoadDetailTableViewCell listCell;
    ZRRoadDetailTableViewCell calloutCell;
    ZRRoadDetailTableViewCell otherCell;
    listCell.bindData(report<ZRNearbyRoadConditionBroadcastInfo>(5020, 1, QStringLiteral("300")));
    calloutCell.bindData(report<ZRNearbyRoadConditionBroadcastInfo>(5020, 1, QStringLiteral("300")));
    otherCell.bindData(report<ZRNearbyRoadConditionBroadcastInfo>(5021));
    ZRUserCollectRoadConditionInterfaceStore* collected =
        ZRRoadConditionAppData::shareInstance().userCollectionRoadConditionStore();

    // Logged out: the alert, nothing sent or changed.
    listCell.collectionButton()->click();
    // The alert is looked for right after the click, with no event loop in between, so it has to
    // be shown by the click itself.
    platform::AlertView* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), QStringLiteral("温馨提示"));
    EXPECT_EQ(alert->message(), QStringLiteral("您还没登录，请先登录"));
    EXPECT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), QStringLiteral("确定"));
    // Index 0 is the cancel button, so the tap ends here without going on to a login.
    alert->dismissWithClickedButtonIndex(0);
    EXPECT_FALSE(listCell.collectionButton()->isSelected());
    EXPECT_TRUE(collected->interfaceResultData().isEmpty());

    // Logged in: collect, then uncollect.
    roadtest::logIn();
    // An entry that is already there makes the order visible: after the click the new report has
    // to stand in front of 5010.
    collected->dataStoreAppendData({report<ZRRoadConditionBroadcastDetailInfo>(5010)});
    listCell.collectionButton()->click();
    EXPECT_TRUE(listCell.collectionButton()->isSelected());
    // This cell was not clicked and not bound again; the change reaches it through the report they
    // share.
    EXPECT_TRUE(calloutCell.collectionButton()->isSelected());
    EXPECT_FALSE(otherCell.collectionButton()->isSelected());
    // An ASSERT, because the next line reads index 0 of the list.
    ASSERT_EQ(collected->interfaceResultData().size(), 2);
    EXPECT_EQ(ZRRoadConditionBroadcastInfo::reportIn(collected->interfaceResultData()[0])->identifier.toInt(), 5020);
    // The local change is checked before this wait, since it does not depend on the server; the
    // request itself goes out through the event loop.
    ASSERT_TRUE(testsupport::waitUntil([&] { return servers.requestsTo(CollectPath).size() == 1; }));
    QJsonObject body = QJsonDocument::fromJson(servers.requestsTo(CollectPath).last().body).object();
    // Operation "1" collects and "2", further down, takes back. The ids travel as an array of
    // strings and the user id as a string too, though logIn sets it as the number 77.
    EXPECT_EQ(body.value("oper_type").toString(), QStringLiteral("1"));
    EXPECT_EQ(body.value("road_ids").toArray(), QJsonArray{QStringLiteral("5020")});
    EXPECT_EQ(body.value("user_id").toString(), QStringLiteral("77"));

    // Taken back from the other cell on purpose: both cells must follow again, and only 5010 stays
    // in the store.
    calloutCell.collectionButton()->click();
    EXPECT_FALSE(listCell.collectionButton()->isSelected());
    EXPECT_EQ(collected->interfaceResultData().size(), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return servers.requestsTo(CollectPath).size() == 2; }));
    body = QJsonDocument::fromJson(servers.requestsTo(CollectPath).last().body).object();
    EXPECT_EQ(body.value("oper_type").toString(), QStringLiteral("2"));

    // A failed request keeps the local change.
    servers.platform.route(QByteArray("POST"), CollectPath, [](const standin::HttpRequest&) {
        // The answer is well-formed JSON over HTTP; the failure lies only in result_code. From
        // here on it replaces the normal answer for this path.
        return standin::HttpResponse::json(R"({"result_code":1,"result_desc":"失败"})");
    });
    otherCell.collectionButton()->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return servers.requestsTo(CollectPath).size() == 3; }));
    // The recorded request proves only that the server got it. These 100 ms let the refusal come
    // back, so a cell that undid its change on failure would be caught.
    testsupport::runEventLoop(100);
    EXPECT_TRUE(otherCell.collectionButton()->isSelected());
    // Left in the store are 5010 and the refused 5021.
    EXPECT_EQ(collected->interfaceResultData().size(), 2);
}

// Two panels stand for the map's and the lists'. They share no pointer to each other; what keeps
// them alike is the application state, so a touch on one is always checked on both.
TEST_F(RoadWidgetsTest, TheSwitchPanelMirrorsAndFlipsTheReadOutSwitches)
{
    ZRRoadConditionAppData& state = ZRRoadConditionAppData::shareInstance();
    state.setNearbyRoadBroadcastEnabled(true);
    // Made while the flags are set: it shows them at once.
    ZRBroadcastSwitchView map;
    ZRBroadcastSwitchView lists;
    lists.setBroadcastSwitchViewType(1);
    // The order is master, collected roads, nearby roads; the expected lists below are written in
    // the same order.
    const auto shown = [](const ZRBroadcastSwitchView& panel) {
        return QList<bool>{panel.voiceBroadcastButton()->isSelected(), panel.customRoadBroadcastButton()->isSelected(),
                           panel.nearbyRoadBroadcastButton()->isSelected()};
    };
    // Only the nearby flag was set, yet the master shows as on: it is on as soon as one of the two
    // kinds is.
    EXPECT_EQ(shown(map), (QList<bool>{true, false, true}));
    // The steps build on each other, so their order matters. From {on, off, on} the first tap
    // gives three on, the second takes nearby away, the third takes the last kind and with it the
    // master, and the fourth turns the master on, which brings back both kinds. A step moved or
    // left out changes what the later ones expect.
    const struct {
        const char* name;
        std::function<void()> touch;
        QList<bool> after;
    } touches[] = {
        {"collected on", [&] { map.customRoadBroadcastButton()->click(); }, {true, true, true}},
        {"nearby off keeps the master", [&] { lists.nearbyRoadBroadcastButton()->click(); }, {true, true, false}},
        {"the last kind off", [&] { map.customRoadBroadcastButton()->click(); }, {false, false, false}},
        {"the master on turns both on", [&] { lists.voiceBroadcastButton()->click(); }, {true, true, true}},
    };
    for (const auto& t : touches) {
        SCOPED_TRACE(t.name);
        t.touch();
        EXPECT_EQ(shown(map), t.after);
        EXPECT_EQ(shown(lists), t.after);
    }
    // The types' layouts.
    EXPECT_EQ(map.firstLineLeftConstraint(), 13);
    EXPECT_EQ(map.buttonTrailingConstraint(), 16);
    EXPECT_EQ(lists.firstLineRightContraint(), 16);
    EXPECT_EQ(lists.labelLeaingConstraint(), 12);
    // 5 is no known type; the panel ignores it and keeps type 1.
    lists.setBroadcastSwitchViewType(5);
    EXPECT_EQ(lists.broadcastSwitchViewType(), 1);
}

TEST_F(RoadWidgetsTest, TheButtonColumnFollowsTheMasterSwitchAndTogglesItsPanel)
{
    // Overrides two callbacks only; the location callback stays at the interface's default, which
    // a tap further down relies on. It is declared before the host, so it outlives the column that
    // points to it.
    struct Delegate : ZRBroadcastLocationNavigationViewDelegate {
        QStringList calls;
        void broadcastButtonTouched(QAbstractButton*) override { calls << QStringLiteral("broadcast"); }
        void navigationButtonTouched(QAbstractButton*) override { calls << QStringLiteral("navigation"); }
    } delegate;
    QWidget host;
    host.resize(375, 600);
    // The host is the parent and deletes the column, so there is no delete here.
    auto* column = new ZRBroadcastLocationNavigationView(&host);
    column->move(14, 125);
    column->setDelegate(&delegate);
    host.show();
    // The reset in SetUp switched the read-out off, so the column has to start with the disabled
    // image.
    const QImage disabled = GWImageService::imageNamed(QStringLiteral("Roadcodition_BroadcastDisableNormal"));
    const QImage enabled = GWImageService::imageNamed(QStringLiteral("Roadcodition_BroadcastNormal"));
    EXPECT_EQ(column->broadcastButton()->image(), disabled);
    EXPECT_EQ(column->sizeHint(), QSize(44, 134));
    // Turned on elsewhere: the image follows without a tap.
    ZRRoadConditionAppData::shareInstance().setVoiceBroadcastEnabled(true);
    // No event loop runs between the change and this check: the column hears of the switch
    // directly.
    EXPECT_EQ(column->broadcastButton()->image(), enabled);

    // Two taps show and hide the panel, 8 points right of the column, and tell the delegate twice.
    EXPECT_FALSE(column->hasBroadcastSwitchView());
    column->broadcastButton()->click();
    ASSERT_TRUE(column->broadcastSwitchView()->isVisible());
    // The panel is a child of the host and not of the column, because a child widget is clipped to
    // its parent and the column is only 44 wide.
    EXPECT_EQ(column->broadcastSwitchView()->parentWidget(), &host);
    // The column's x of 14, its width of 44 and the gap of 8 put the panel at x 66, level with the
    // column's top at 125.
    EXPECT_EQ(column->broadcastSwitchView()->geometry().topLeft(), QPoint(14 + 44 + 8, 125));
    EXPECT_EQ(column->broadcastSwitchView()->broadcastSwitchViewType(), 0);
    column->broadcastButton()->click();
    EXPECT_FALSE(column->broadcastSwitchView()->isVisible());
    // The location button reaches a delegate that does not answer it: nothing.
    column->locationButton()->click();
    column->navigationButton()->click();
    // The order and the number count: one entry for showing the panel, one for hiding it, and none
    // for the location tap.
    EXPECT_EQ(delegate.calls, (QStringList{"broadcast", "broadcast", "navigation"}));
}

TEST_F(RoadWidgetsTest, TheCalloutViewStandsAboveItsPointAndStatusIconsFollowTheStatus)
{
    ZRRoadConditionInfoCalloutView callout(nullptr, QStringLiteral("id"));
    // The size is 347 by 52, and the content view below must fill it completely.
    EXPECT_EQ(callout.size(), QSize(375 - 28, 52));
    // The negative y lifts the view off its point, since y grows downwards on screen.
    EXPECT_EQ(callout.centerOffset(), QPointF(0, -55));
    EXPECT_FALSE(callout.canShowCallout());
    EXPECT_EQ(callout.contentView()->size(), callout.size());

    // 0 and 7 lie outside the statuses that have a picture. The image must then be null, not that
    // of some other status.
    for (int status : {0, 7})
        EXPECT_TRUE(
            ZRRoadConditionInfoAnnotation(QGeoCoordinate(24.5, 130.1), report<ZRRoadConditionBroadcastInfo>(1, status))
                .image()
                .isNull());
    ZRRoadConditionInfoAnnotation marker(QGeoCoordinate(24.5, 130.1), report<ZRRoadConditionBroadcastInfo>(1, 5));
    EXPECT_EQ(marker.image(), GWImageService::imageNamed(QStringLiteral("Roadcondition_TrafficAccident")));
    EXPECT_EQ(marker.title(), QStringLiteral("road 1"));
    EXPECT_EQ(marker.subtitle(), QStringLiteral("detail 1"));
}
