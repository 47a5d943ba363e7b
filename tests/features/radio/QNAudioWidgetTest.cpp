// The live channel dial of the sound-tool pages over a loopback station: its list and the page
// it stands on, its arrows and end callbacks on the injectable clock, other dials following it,
// its taps and its marks.
#include "features/radio/QNAudioWidget.h"
#include "features/radio/QNAudioTools.h"
#include "features/radio/QNBasePlayButton.h"
#include "platform/Clock.h"
#include "platform/ImageView.h"
#include "platform/ManualClock.h"
#include "platform/MoviePlayer.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollView.h"
#include "tests/features/radio/RadioTestSupport.h"
#include "tests/features/radio/SoundToolBackend.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/TestHelpers.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Page n has id 301 + n and address d<n>, so the expectations can be read as pages: with three
// channels, "303" is the last one, page 2.
standin::HttpResponse dialChannels(int count)
{
    QJsonArray channels;
    for (int i = 0; i < count; ++i)
        channels.append(QJsonObject{{"channel_id", QString::number(301 + i)},
                                    {"channel_name", QStringLiteral("频道%1").arg(i)},
                                    {"live", QStringLiteral("http://127.0.0.1:9/live/d%1.m3u8").arg(i)}});
    return standin::HttpResponse::json(
        QJsonDocument(QJsonObject{{"ret", 0}, {"data", QJsonObject{{"channels", channels}}}}).toJson());
}

// What a dial tells its host, in order: "fetch <id>", "fetch2 <id>", "left <0|1>", "right <0|1>".
struct HostLog {
    // The callbacks write into this log, so it has to outlive the dial. The tests declare the log
    // first and the dial after it, which destroys them in the right order.
    void attach(QNAudioWidget& dial)
    {
        dial.setFetchData([this](const QNAudioLive_recomModel& c) { calls << "fetch " + c.channel_id.text(); });
        dial.setFetchData2([this](const QNAudioLive_recomModel& c) { calls << "fetch2 " + c.channel_id.text(); });
        dial.setLeft([this](bool end) { calls << QStringLiteral("left %1").arg(int(end)); });
        dial.setRight([this](bool end) { calls << QStringLiteral("right %1").arg(int(end)); });
    }
    QStringList calls;
};

} // namespace

// Offers a dial that has finished loading, a scripted sound tool, and one list with the notices
// that dials and play buttons post, in their order.
class LiveDial : public radiotest::RadioStation {
protected:
    void SetUp() override
    {
        RadioStation::SetUp();
        soundTool = std::make_unique<radiotest::ScriptedSoundTool>();
        tool = soundTool->backend;
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
        // Three notices go into one list, each entry with its name in front, so a test can check
        // their order across names. The name is captured by value because the loop variable does
        // not last.
        for (const QString& name :
             {QNAudioWidget::IndexNotification, QNBasePlayButton::Notification, QNAudioWidget::SmallWidgetNotification})
            center.addObserver(name, &observer, [this, name](const platform::Notification& n) {
                posted << name + " " + n.object.toString();
            });
    }
    void TearDown() override
    {
        // A test may have made this fixture's own `clock` the current one. It dies with the
        // fixture, so the global pointer has to let go of it here.
        platform::Clock::setCurrent(nullptr);
        RadioStation::TearDown();
    }
    void serve(int count)
    {
        api->action(QStringLiteral("audio/live_recom"),
                    [count](const standin::StationApiStandIn::Call&) { return dialChannels(count); });
    }
    // A 375 × 120 dial whose list has arrived and been laid out.
    std::unique_ptr<QNAudioWidget> dial(HostLog* log = nullptr, const QString& channelId = {})
    {
        // Callbacks and channel id are set before the wait, since the arrival of the list already
        // uses both: it decides the page and whether fetchData is called.
        auto made = std::make_unique<QNAudioWidget>(QRect(0, 0, 375, 120));
        if (log)
            log->attach(*made);
        // A null string and an empty one differ here: the default argument leaves setChannel_id()
        // uncalled, while "" calls it with an empty id.
        if (!channelId.isNull())
            made->setChannel_id(channelId);
        // The scroll view does not exist until the list has been laid out, so it marks the end of
        // the load. This is an EXPECT because ASSERT cannot be used in a function that returns a
        // value; after a timeout the dial comes back without a scroll view.
        EXPECT_TRUE(testsupport::waitUntil([&] { return made->scrollView() != nullptr; }));
        return made;
    }
    // Moves the injectable clock, and the animations with it.
    void useManualClock()
    {
        // The clock is made current before the driver is built on it. From here on animations and
        // delayed callbacks move when a test calls advance().
        platform::Clock::setCurrent(&clock);
        animations = std::make_unique<testsupport::ManualAnimationDriver>(clock);
    }

    std::unique_ptr<radiotest::ScriptedSoundTool> soundTool;
    testsupport::ScriptedPlayerBackend* tool = nullptr;
    QObject observer;
    QStringList posted;
    platform::ManualClock clock{0};
    std::unique_ptr<testsupport::ManualAnimationDriver> animations;
};

// An arrow reports twice: at once, with the direction and the new channel, and half a second
// later, with the state of both ends. A dial with one channel reports just the first kind.
TEST_F(LiveDial, ArrowsWrapAndTellTheEndsAtOnceAndAfterHalfASecond)
{
    serve(3);
    HostLog log;
    auto three = dial(&log, QStringLiteral(""));
    useManualClock();
    // Loading has already written to both lists; they are emptied so that the arrow's entries
    // stand alone.
    log.calls.clear();
    posted.clear();

    three->prev();
    EXPECT_EQ(log.calls, QStringList({"left 0", "fetch 303", "fetch2 303"}))
        << "from the first page back to the last; its own notice reaches it at once";
    // The notice carries the target page, not the channel id. The dial listens to it as well, and
    // that is where "fetch2" comes from.
    EXPECT_EQ(posted, QStringList({"QNAudioWidget2 2"}));
    log.calls.clear();
    animations->advance(500);
    // The arguments tell whether that end is reached: on page 2 of 0 to 2 the left end is not (0)
    // and the right end is (1).
    EXPECT_EQ(log.calls, QStringList({"left 0", "right 1"})) << "the two ends after half a second";
    EXPECT_EQ(three->currentPage(), 2);

    log.calls.clear();
    three->next();
    EXPECT_EQ(log.calls, QStringList({"right 0", "fetch 301", "fetch2 301"})) << "from the last page on to the first";
    animations->advance(500);
    EXPECT_EQ(three->currentPage(), 0);

    serve(1);
    HostLog oneLog;
    auto one = dial(&oneLog, QStringLiteral(""));
    oneLog.calls.clear();
    one->prev();
    one->next();
    // Twice the half second, so a delayed callback from either arrow would have been logged by
    // now.
    animations->advance(1000);
    EXPECT_EQ(oneLog.calls, QStringList({"left 1", "fetch 301", "fetch2 301", "right 1", "fetch 301", "fetch2 301"}))
        << "one channel: both ends at once, no half-second callbacks";
    EXPECT_EQ(one->currentPage(), 0);
}

// Covers a host that names its channel and one that does not. The second is handed the first
// channel through fetchData so that both start from the same one.
TEST_F(LiveDial, StandsOnTheHostsChannelOrHandsTheHostTheFirst)
{
    HostLog withId;
    auto onChannel = dial(&withId, QStringLiteral("10002"));
    // The station's usual list has six channels with 10002 at index 3, so the dial has to stand at
    // 3 × 375 = 1125.
    ASSERT_EQ(onChannel->dataArrray().size(), 6);
    EXPECT_EQ(onChannel->dataArrray().at(3).channel_id.text(), QStringLiteral("10002"));
    EXPECT_EQ(onChannel->scrollView()->contentOffset(), QPointF(3 * 375, 0)) << "page 3, not animated";
    EXPECT_TRUE(withId.calls.isEmpty()) << "no fetchData for a host that named its channel";

    HostLog withoutId;
    auto first = dial(&withoutId);
    EXPECT_EQ(withoutId.calls, QStringList({"fetch 101"}));
    EXPECT_EQ(first->currentPage(), 0);

    // Every layout pass rebuilds the dial on the host's channel, whatever page it showed.
    onChannel->scrollView()->setContentOffset(QPointF(375, 0));
    // Without this mark layoutIfNeeded() would find nothing to do, and the dial would stay on page
    // 1, where the line above put it.
    onChannel->setNeedsLayout();
    onChannel->layoutIfNeeded();
    EXPECT_EQ(onChannel->currentPage(), 3);
    const QList<platform::ImageView*> marks = onChannel->scaleMarks();
    ASSERT_EQ(marks.size(), 13);
    // These marks are measured in the dial itself, so y is 110 and they end at its lower edge, 110
    // + 10 = 120.
    EXPECT_EQ(marks.last()->geometry(), QRect(365, 110, 25, 10));
    EXPECT_EQ(onChannel->playButton()->geometry(), QRect(340, 5, 30, 30));
    EXPECT_EQ(onChannel->leftView()->geometry(), QRect(5, 48, 24, 24));
    EXPECT_EQ(onChannel->rightView()->geometry(), QRect(346, 48, 24, 24));
    testsupport::saveWidgetPicture(onChannel.get(), QStringLiteral("radio-live-dial"));
}

// Two dials share no pointer to each other; what one does reaches the other through notices alone.
TEST_F(LiveDial, ASecondDialFollowsTheFirstAndTapsPlayThroughTheSoundTool)
{
    serve(3);
    HostLog firstLog;
    HostLog secondLog;
    auto first = dial(&firstLog, QStringLiteral(""));
    auto second = dial(&secondLog, QStringLiteral(""));
    useManualClock();
    firstLog.calls.clear();
    secondLog.calls.clear();

    first->next();
    // The follower gets "fetch2" without "fetch", left or right: those belong to the dial that was
    // moved. Its page changes once the animation has run, hence the advance below.
    EXPECT_EQ(secondLog.calls, QStringList({"fetch2 302"}));
    animations->advance(500);
    EXPECT_EQ(second->currentPage(), 1);

    posted.clear();
    first->tapAction();
    EXPECT_EQ(posted, QStringList({"QNBasePlayButton 1", "QNAudioPlayerSmallWidget2 1"}));
    EXPECT_TRUE(second->isPlay()) << "its play button passes the state on";
    // Both dials now count as playing, yet the tool was given one source and one play: the
    // follower takes over the state without starting the tool again. Page 1 gives address d1.
    EXPECT_EQ(tool->calls, QStringList({"source http://127.0.0.1:9/live/d1.m3u8", "play"}));
    tool->calls.clear();

    // While playing, a move plays the page under the pointer at that moment.
    first->scrollView()->setContentOffset(QPointF(2 * 375, 0));
    // The callback is called by hand in place of a real drag that runs out. The offset of 2 × 375
    // has already put page 2 under the pointer, so d2 is what has to sound.
    first->scrollViewDidEndDecelerating(first->scrollView());
    EXPECT_EQ(tool->calls.first(), QStringLiteral("source http://127.0.0.1:9/live/d2.m3u8"));

    posted.clear();
    first->tapAction();
    EXPECT_EQ(posted, QStringList({"QNBasePlayButton 0", "QNAudioPlayerSmallWidget2 0"}));
    EXPECT_EQ(tool->calls.last(), QStringLiteral("stop"));
    EXPECT_FALSE(second->isPlay());
}

// First a dial that gets no list and must stay inert, then the same dial loading twice.
TEST_F(LiveDial, ARefusedListLeavesTheDialBlankAndAnswersAppend)
{
    api->action(QStringLiteral("audio/live_recom"), [](const standin::StationApiStandIn::Call&) {
        return standin::StationApiStandIn::refused(QStringLiteral("维护中"));
    });
    QNAudioWidget blank(QRect(0, 0, 375, 120));
    // This shows that the request has reached the station, not that its answer was handled. The
    // processEvents() after it gives the refusal a chance to arrive before the dial is found
    // blank.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !requestsTo(QStringLiteral("audio/live_recom")).isEmpty(); }));
    testsupport::processEvents();
    blank.layoutIfNeeded();
    EXPECT_EQ(blank.scrollView(), nullptr);
    EXPECT_TRUE(blank.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty()) << "no arrows, no marks";
    // The arrows must cope with a missing scroll view and an empty list, and no index notice may
    // go out to other dials.
    blank.prev();
    blank.next();
    EXPECT_TRUE(posted.isEmpty());

    serve(2);
    // Two loads of two channels each give 4. The refused answer added nothing, and a replacing
    // load would stop at 2.
    blank.reloadDataSource();
    blank.reloadDataSource();
    ASSERT_TRUE(testsupport::waitUntil([&] { return blank.dataArrray().size() == 4; })) << "appended, not replaced";
}
