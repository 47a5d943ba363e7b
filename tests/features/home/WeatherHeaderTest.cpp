/*
 * Checks a header view that requests the current city's weather when it is made and again on an
 * update notification, and that shows an arrow or a spinner according to its refresh state. The
 * city name is read from the shared ZRAppData, so the fixture sets it before a view exists.
 * Answers arrive through the event loop, so the weather tests wait before they read the filled
 * labels or the recorded requests.
 */
#include "features/home/ZRPRRefreshControlMainViewStateView.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/ImageView.h"
#include "platform/NotificationCenter.h"
#include "tests/features/FeatureStandIn.h"

#include <QLabel>

namespace {

// The engine's constant has no leading slash, but the test servers match and record paths with
// one.
const QString WeatherPath = QStringLiteral("/") + ZRMainViewNetworkEngine::WeatherPath;

class WeatherHeader : public ::testing::Test {
protected:
    WeatherHeader() { ZRAppData::shareInstance().currentCityInfo.cityName = QStringLiteral("栖川"); }
    int weatherRequests() const { return int(servers.requestsTo(WeatherPath).size()); }
    // Puts the four labels in a fixed order, so one list comparison covers condition, temperature,
    // PM and pollution together.
    QStringList texts(const ZRPRRefreshControlMainViewStateView& view) const
    {
        return {view.weatherConditionLabel()->text(), view.tempLabel()->text(), view.PMLabel()->text(),
                view.pollutionLabel()->text()};
    }
    featuretest::StandInServers servers;
};

} // namespace

TEST_F(WeatherHeader, FillsTheWeatherOnceMadeAndAgainOnEveryUpdateNotification)
{
    ZRPRRefreshControlMainViewStateView view;
    view.resize(375, 80);
    EXPECT_EQ(texts(view), QStringList({"", "", "", ""})) << "empty before the answer";
    // Shown and given a round of events so that the layout has run before the geometry is read.
    view.show();
    testsupport::processEvents();
    EXPECT_EQ(view.PMColorLabel()->geometry(), QRect(221, 53, 4, 13));
    EXPECT_EQ(view.refreshView()->geometry(), QRect(0, 0, 375, 24));
    // The strip is 24 pixels high, so its rows run from 0 to 23 and the whole-number centre is 23
    // / 2 = 11.
    EXPECT_EQ(view.activityIndicator()->geometry().center().y(), 11);

    // A filled temperature label is the sign that the answer has been applied.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !view.tempLabel()->text().isEmpty(); }));
    EXPECT_EQ(texts(view), QStringList({"晴", "-3/5", "PM2.5", "轻度污染"}));
    EXPECT_EQ(view.weatherIconImageView()->imageURL(), QUrl("http://127.0.0.1:18080/standin/images/weather-qing.png"));
    EXPECT_EQ(weatherRequests(), 1);
    EXPECT_EQ(servers.requestsTo(WeatherPath).last().query.queryItemValue("cityName", QUrl::FullyDecoded), "栖川");

    // Changing the city does not refresh the view by itself; the notification posted next does.
    ZRAppData::shareInstance().currentCityInfo.cityName = QStringLiteral("望海");
    platform::NotificationCenter::defaultCenter().post(ZRPRRefreshControlMainViewStateView::WeatherUpdateNotification);
    // One request came from making the view and one from the notification, so last() below is the
    // one carrying the new city.
    ASSERT_TRUE(testsupport::waitUntil([&] { return weatherRequests() == 2; }));
    EXPECT_EQ(servers.requestsTo(WeatherPath).last().query.queryItemValue("cityName", QUrl::FullyDecoded), "望海");
}

TEST_F(WeatherHeader, AFailedRequestChangesNothing)
{
    // The failing route has to be in place before the view is made, because making it starts the
    // request.
    servers.platform.route(QByteArray("GET"), WeatherPath,
                           [](const standin::HttpRequest&) { return standin::HttpResponse::json("{}", 500); });
    ZRPRRefreshControlMainViewStateView view;
    // A second request after the view's: once it has failed, so has the view's.
    bool failed = false;
    auto params = std::make_shared<ZRWeatherInfoParams>();
    params->cityName = QStringLiteral("栖川");
    // If the answer were taken as a success, failed would stay false, the wait would run out and
    // the test would fail.
    ZRMainViewNetworkEngine::shareInstance().weatherInfoWithParams(
        params, [](const GWInterfaceReturnResult&) {}, [&failed](const platform::Error&) { failed = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return failed && weatherRequests() == 2; }));
    testsupport::processEvents();
    EXPECT_EQ(texts(view), QStringList({"", "", "", ""}));
}

TEST_F(WeatherHeader, ShowsTheArrowWhilePullingAndTheSpinnerWhileRefreshing)
{
    ZRPRRefreshControlMainViewStateView view;
    view.resize(320, 80);
    // States 1 and 2 show the arrow and 3 runs the spinner. State 0 and the unlisted 7 show
    // neither, yet 7 is still stored as given.
    const struct {
        unsigned state;
        bool arrow;
        bool spinning;
    } states[] = {{1, true, false}, {2, true, false}, {3, false, true}, {0, false, false}, {7, false, false}};
    // One view passes through the states in turn, so the step from 2 to 3 also checks that the
    // arrow hides, and the step from 3 to 0 that the spinner stops.
    for (const auto& s : states) {
        view.setRefreshState(s.state);
        EXPECT_EQ(view.refreshState(), s.state);
        EXPECT_EQ(view.arrowImageView()->isVisibleTo(&view), s.arrow) << s.state;
        EXPECT_EQ(view.activityIndicator()->isAnimating(), s.spinning) << s.state;
    }
}
