// The travel layouts and pages over loopback: 1,000 strategy row layouts and 200 scene detail
// layouts (time per layout), the travel home scrolled through 200 strategies (time per scroll
// step, laid out and painted off screen), and the strategy detail from its answer to its measured
// web height, each as a median with its spread.
#include "bench/stations/BenchStations.h"
#include "bench/support/SpinUntil.h"
#include "features/travel/QNTravelContentFrames.h"
#include "features/travel/QNTravelHomeViewController.h"
#include "features/travel/QNTravelSceneDetailFrame.h"
#include "features/travel/QNTravelStrategyDetailViewController.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "platform/Window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sorts its own copy, so the caller's samples keep their order. The values must not be empty,
// since the first, the last and the quantiles are read unconditionally.
void report(const char* what, std::vector<double> values, const char* unit)
{
    std::sort(values.begin(), values.end());
    // The index is rounded down: for ten rounds the median is values[4], from 0.5 * 9 = 4.5, and
    // p90 is values[8], from 8.1.
    const auto at = [&](double q) { return values[size_t(q * double(values.size() - 1))]; };
    std::printf("%-44s median %9.3f %s  p10 %9.3f  p90 %9.3f  min %9.3f  max %9.3f  (n=%zu)\n", what, at(0.5), unit,
                at(0.1), at(0.9), values.front(), values.back(), values.size());
}

// The same i gives the same item, so rounds are comparable. The subtitle is repeated one to three
// times to vary the text to lay out: item 7 has it twice and is recommended.
QNTravel strategyItem(int i)
{
    QNTravel travel;
    travel.travel_id = QStringLiteral("s%1").arg(i);
    travel.title = QStringLiteral("线路攻略第%1条：湖畔、古城与老街的一日慢行").arg(i);
    travel.subtitle =
        QStringLiteral("清晨出发，沿途经过栖湖公园、城隍庙和老字号面馆，傍晚回到湖边看日落。").repeated(1 + i % 3);
    // A loopback address keeps picture requests off the outside network.
    travel.pic_url = QStringLiteral("http://127.0.0.1:1/s%1.jpg").arg(i);
    travel.is_recommend = i % 2;
    return travel;
}

// Varies type, opening hours, introduction length and coupon with different periods, so 200 items
// cover all 60 combinations. Item 15 has type 4, no hours, the introduction four times and coupon
// "15"; item 16 has type 1, hours, the introduction once and no coupon.
QNTravelDetail sceneDetail(int i)
{
    QNTravelDetail detail;
    detail.type = QString::number(1 + i % 4);
    detail.title = QStringLiteral("景点%1").arg(i);
    detail.add = QStringLiteral("栖川市东区栖湖路%1号，近栖湖广场东门，沿湖步道入口处").arg(i);
    detail.business_hours = i % 5 ? QStringLiteral("06:00-22:00") : QString();
    detail.price = QStringLiteral("人均%1元").arg(20 + i);
    detail.feature = QStringLiteral("鳝丝面、葱油拌面、三鲜汤面，汤头用老母鸡和筒骨熬足六个小时。");
    detail.tel = QStringLiteral("0199-8600%1").arg(i, 4, 10, QLatin1Char('0'));
    detail.intro = QStringLiteral("沿湖而建的城市公园，有环湖步道、观景台和四季花境。").repeated(1 + i % 4);
    detail.traffic = QStringLiteral("公交1路、7路栖湖站下车，步行3分钟。");
    detail.others = QStringList{QStringLiteral("雨天步道湿滑，请注意安全。")};
    detail.coupon_id = i % 3 ? QString() : QString::number(i);
    return detail;
}

} // namespace

int main(int argc, char** argv)
{
    // Declared before the application and the window, so the servers and the temporary home
    // outlive both.
    BenchStations stations;
    // Flags already set by the caller are kept.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    // Qt needs this attribute before the application object is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    // Layouts: ten rounds each, the time per layout of every round.
    std::vector<double> rowTimes;
    std::vector<double> sceneTimes;
    for (int round = 0; round < 10; ++round) {
        // One timer spans the whole round, so making the sample data and destroying the frames are
        // part of the figure.
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 1000; ++i) {
            QNTravelContentFrames frames;
            frames.setTravel(strategyItem(i));
        }
        // Nanoseconds of a round to microseconds per layout: 5,000,000 ns over 1,000 layouts is 5
        // us.
        rowTimes.push_back(timer.nsecsElapsed() / 1e3 / 1000);
        timer.restart();
        for (int i = 0; i < 200; ++i) {
            QNTravelSceneDetailFrame frame;
            frame.setTravelDetail(sceneDetail(i));
        }
        sceneTimes.push_back(timer.nsecsElapsed() / 1e3 / 200);
    }
    report("strategy row layout (1,000 a round)", rowTimes, "us");
    report("scene detail layout (200 a round)", sceneTimes, "us");

    QJsonArray many;
    for (int i = 0; i < 200; ++i) {
        const QNTravel travel = strategyItem(i);
        many.append(QJsonObject{{"travel_id", travel.travel_id},
                                {"title", travel.title},
                                {"subtitle", travel.subtitle},
                                {"pic_url", travel.pic_url},
                                {"is_recommend", travel.is_recommend}});
    }
    // Serialised once here, so the handler below only hands out ready bytes and gives the same
    // list to every call.
    const QByteArray page200 =
        QJsonDocument(QJsonObject{{"ret", 0}, {"data", QJsonObject{{"type", 0}, {"travel_list", many}}}}).toJson();
    if (!stations.start())
        return 1;

    platform::Window window;
    // An empty root page, to which the navigation returns between measurements.
    auto* navigation = new platform::NavigationController(new platform::ViewController);
    window.setRootViewController(navigation);
    window.makeKeyAndVisible();
    // The condition never holds, so this is a plain 300 ms wait with the event loop running; the
    // false result is expected.
    spinUntil([] { return false; }, 300);

    // The home with 200 strategies in one page, scrolled 40 points a step to the end and back.
    stations.stationApi->action(
        QStringLiteral("travel/content_list"),
        [page200](const standin::StationApiStandIn::Call&) { return standin::HttpResponse::json(page200); });
    auto* travelHome = new QNTravelHomeViewController;
    navigation->pushViewController(travelHome, false);
    // Scrolling must not start before all 200 rows have arrived, or the content height below would
    // be too small.
    if (!spinUntil([travelHome] { return travelHome->travelContentFrames().size() == 200; }, 30000))
        return 1;
    spinUntil([] { return false; }, 300);
    platform::TableView* table = travelHome->tableView();
    std::vector<double> steps;
    // The largest offset that still fills the viewport. With 20,000 points of content and a
    // viewport of 600 it is 19,400, which makes 486 steps a pass.
    const double end = table->contentSize().height() - table->viewport()->height();
    for (int pass = 0; pass < 2; ++pass) {
        for (double y = 0; y <= end; y += 40) {
            QElapsedTimer timer;
            timer.start();
            // The second pass mirrors the first, starting at the end and moving up by the same 40
            // points.
            table->setContentOffset(QPointF(0, pass == 0 ? y : end - y));
            // repaint() paints at once, whereas update() would only post a request; the painting
            // therefore falls inside the timed step.
            table->viewport()->repaint();
            QCoreApplication::processEvents();
            steps.push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    report("home scroll step (200 strategies, 40 pt)", steps, "ms");
    // Takes the home off the stack and lets its events run out before the detail pages are timed.
    navigation->popToRootViewControllerAnimated(false);
    spinUntil([] { return false; }, 200);

    // The strategy detail: from the push to its answer, and from the answer to the measured height.
    std::vector<double> toAnswer;
    std::vector<double> toHeight;
    for (int i = 1; i <= 12; ++i) {
        QNTravel travel;
        travel.travel_id = QStringLiteral("s%1").arg(i == 3 ? 13 : i); // "s3" has no page
        QNTravelContentFrames row;
        row.setTravel(travel);
        // A new controller for each strategy, so no answer or height is left over from the one
        // before.
        auto* detail = new QNTravelStrategyDetailViewController;
        detail->setContentFrame(row);
        QElapsedTimer timer;
        timer.start();
        navigation->pushViewController(detail, false);
        // The answer is noticed by polling, so the time includes up to one pause of spinUntil, at
        // least 200 us.
        if (!spinUntil([detail] { return detail->strategy().has_value(); }, 30000))
            return 1;
        // Taken before the wait for the height, while the timer runs on.
        const double answered = timer.nsecsElapsed() / 1e6;
        if (!spinUntil([detail] { return detail->webHeight() > 0; }, 30000))
            return 1;
        toAnswer.push_back(answered);
        // The timer still counts from the push: a height at 130 ms after an answer at 50 ms is
        // recorded as 80 ms.
        toHeight.push_back(timer.nsecsElapsed() / 1e6 - answered);
        navigation->popToRootViewControllerAnimated(false);
        // Outside the timed part, so events left by the popped page do not weigh on the next one.
        spinUntil([] { return false; }, 100);
    }
    report("strategy: push to answer", toAnswer, "ms");
    report("strategy: answer to measured height", toHeight, "ms");
    return 0;
}
