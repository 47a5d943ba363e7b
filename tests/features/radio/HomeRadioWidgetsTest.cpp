// The home radio widgets and their bases: geometry by screen width, rebuilding on each layout
// pass, what a tap or a swipe does to the shared player, and when the dial loads the live list.
#include "features/radio/QNAudioPlayBtn.h"
#include "features/radio/QNMusicBigWidget.h"
#include "features/radio/QNMusicSmallWidget.h"
#include "platform/Button.h"
#include "platform/NotificationCenter.h"
#include "platform/ObjectRegistry.h"
#include "tests/features/radio/RadioTestSupport.h"
#include "tests/support/TestHelpers.h"

#include <QLabel>

using radiotest::RadioStation;
using radiotest::ScriptedRadio;

namespace {

// Compares whole-pixel geometry with fractional expectations. A position may be half a pixel off,
// and a size nearly one, since both edges round: from 0.4 to 20.5 is 20.1 wide but becomes 0 to
// 21.
void expectFrameNear(const QRect& actual, const QRectF& expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 0.51) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 0.51) << what;
    EXPECT_NEAR(actual.width(), expected.width(), 1.01) << what;
    EXPECT_NEAR(actual.height(), expected.height(), 1.01) << what;
}

// Returns the label texts in child order, so comparing the list also checks the order in which the
// page holds its labels.
QStringList dialPageTexts(QWidget* page)
{
    QStringList texts;
    for (QLabel* label : page->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Counts the player's change notices while act runs. The local context object ends the observation
// on return, when the counter it refers to goes away.
int countChangeNotices(const std::function<void()>& act)
{
    int changes = 0;
    QObject ctx;
    platform::NotificationCenter::defaultCenter().addObserver(QNMusicManager::ChangeNotification, &ctx,
                                                              [&](const platform::Notification&) { ++changes; });
    act();
    return changes;
}

} // namespace

class HomeWidgets : public ScriptedRadio {};

// Checks the frames on three known widths and their absence on another. The width is set before
// each bar is made.
TEST_F(HomeWidgets, TheSmallBarPlacesItsButtonsByScreenWidth)
{
    struct Case {
        int screen;
        double m;
        double n;
    };
    // m is the gap to the right of the play button and n the left edge of the name; -1 marks a
    // screen without button frames. At 375 a picture 20 wide would start at 375 - 20 - 12.5 =
    // 342.5, and the name would run from 15 to there.
    const Case cases[] = {{320, 7, 10}, {375, 12.5, 15}, {414, 22.5, 27.5}, {768, -1, -1}};
    for (const Case& c : cases) {
        setScreenWidth(c.screen);
        QNMusicSmallWidget bar;
        bar.layoutIfNeeded();
        EXPECT_EQ(bar.geometry(), QRect(0, 0, c.screen, 44)) << c.screen;
        EXPECT_EQ(bar.imageView()->geometry(), bar.rect()) << c.screen;
        if (c.m < 0) {
            EXPECT_TRUE(bar.playAndPauseBtn()->geometry().isEmpty()) << "other screens: no frames";
            EXPECT_TRUE(bar.audioNameBtn()->geometry().isEmpty());
            continue;
        }
        const double w = bar.playAndPauseBtn()->currentImage().deviceIndependentSize().width();
        // Guards the sums below, which mean nothing if the button has no picture.
        ASSERT_GT(w, 0);
        const QRectF play(c.screen - w - c.m, 0, w, 44);
        expectFrameNear(bar.playAndPauseBtn()->geometry(), play, "play button");
        expectFrameNear(bar.audioNameBtn()->geometry(), QRectF(c.n, 0, play.left() - c.n, 44), "name");
        EXPECT_EQ(bar.audioNameBtn()->font().pixelSize(), c.screen == 414 ? 14 : 13);
    }
}

// Each pass throws away the bar's children and makes new ones. That must not request a further
// pass, or the bar would lay itself out forever.
TEST_F(HomeWidgets, EveryLayoutPassRebuildsTheBarWithoutCausingAnother)
{
    loadChannels();
    QNMusicSmallWidget bar;
    bar.layoutIfNeeded();
    // Lets any layout queued while the bar was being built finish, so the count taken next is a
    // stable base.
    testsupport::processEvents();
    const int passes = bar.layoutPasses();
    // A QPointer turns null when its widget is deleted, so the rebuild can be detected without
    // touching a dead object.
    QPointer<QNMusicBaseLabel> name = bar.audioNameBtn();
    testsupport::processEvents();
    EXPECT_EQ(bar.layoutPasses(), passes);
    EXPECT_EQ(bar.audioNameBtn(), name.data());
    EXPECT_EQ(name->title(), QStringLiteral("栖川新闻广播"));

    bar.setNeedsLayout();
    bar.setNeedsLayout();
    testsupport::processEvents();
    // Two requests before the event loop runs are merged into one pass.
    EXPECT_EQ(bar.layoutPasses(), passes + 1);
    EXPECT_TRUE(name.isNull()) << "the old name button went with the old pass";
    // Old children must really go; otherwise each pass would stack another name label on the bar.
    EXPECT_EQ(bar.findChildren<QNMusicBaseLabel*>().size(), 1);
}

// Follows one bar through the branches of its tap: load and play, pause, resume, and the change
// from on-demand to live mode.
TEST_F(HomeWidgets, TheSmallBarsTapPlaysPausesOrBringsTheOnDemandListLive)
{
    loadChannels();
    QNMusicSmallWidget bar;
    bar.play(); // not prepared: the current item's address, playing
    EXPECT_TRUE(manager.isPlay);
    EXPECT_EQ(backend->calls, (QStringList{"source http://127.0.0.1:9/live/live1/playlist.m3u8", "play"}));
    // From here the item counts as loaded, so the next taps pause and resume instead of setting
    // the source again.
    loaded();
    bar.play();
    EXPECT_FALSE(manager.isPlay);
    bar.play();
    EXPECT_TRUE(manager.isPlay);

    // On demand and paused: the on-demand items become the live list, the current one selected
    // without playing.
    manager.pause();
    // Flag 1 is on-demand mode, which keeps its own list and position in musicArrayTemp and
    // currentPageTemp beside the live pair.
    manager.flag = 1;
    manager.musicArrayTemp = {
        radiotest::channelItem({}, QStringLiteral("第一集"), QStringLiteral("http://127.0.0.1:9/1.mp3")),
        radiotest::channelItem({}, QStringLiteral("第二集"), QStringLiteral("http://127.0.0.1:9/2.mp3"))};
    manager.currentPageTemp = 1;
    // Cleared so that the empty list expected below speaks for this tap alone.
    backend->calls.clear();
    bar.play();
    EXPECT_EQ(manager.flag, 0);
    EXPECT_EQ(manager.musicArray.size(), 2);
    EXPECT_EQ(manager.currentPage, 1);
    EXPECT_EQ(manager.currentMusic->channel_name.text(), QStringLiteral("第二集"));
    EXPECT_FALSE(manager.isPlay);
    // Taking over the list only selects an item; the backend must get neither a source nor a play
    // call.
    EXPECT_TRUE(backend->calls.isEmpty());
}

// Checks the dial's fixed layout on a 375 wide screen, then the number of tick marks at widths
// around a multiple of 30.
TEST_F(HomeWidgets, TheDialDrawsOnePagePerChannelPointerPlaySymbolAndTickMarks)
{
    setScreenWidth(375);
    loadChannels();
    // Only the third channel gets these texts, before the dial is made, so its page can be told
    // from the others.
    manager.musicArray[2].program_name = QStringLiteral("午后音乐厅");
    manager.musicArray[2].channel_code = QStringLiteral("FM 89.7");
    QNMusicBigWidget dial(QRect(0, 0, 375, 120));
    dial.layoutIfNeeded();
    EXPECT_EQ(dial.dataArray().size(), 3);
    QNMusicBaseScrollView* strip = dial.scrollView();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->geometry(), QRect(0, 0, 375, 120));
    EXPECT_TRUE(strip->isPagingEnabled());
    // Three pages of 375 make 1125.
    EXPECT_EQ(strip->contentSize(), QSizeF(1125, 120));
    // Direct children only, since a deeper search would count the labels inside the pages as pages
    // too.
    const QList<QWidget*> pages = strip->contentView()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(strip->frameInContent(pages.at(2)), QRect(750, 0, 375, 120));
    EXPECT_EQ(dialPageTexts(pages.at(2)), (QStringList{"栖川音乐广播", "FM 89.7", "午后音乐厅"}));
    // Relies on the same child order as the texts above. Each label is inset by 30 on both sides:
    // 375 - 60 = 315.
    const QList<QLabel*> labels = pages.at(2)->findChildren<QLabel*>();
    EXPECT_EQ(labels.at(0)->geometry(), QRect(30, 20, 315, 24));
    EXPECT_EQ(labels.at(1)->geometry(), QRect(30, 44, 315, 20));
    EXPECT_EQ(labels.at(2)->geometry(), QRect(30, 66, 315, 30));
    EXPECT_EQ(labels.at(2)->font().pixelSize(), 18);
    EXPECT_EQ(dial.pointerImageView()->geometry(), QRect(285, 4, 2, 110));
    // Centred in the height, (120 - 50) / 2 = 35, and 15 short of the right edge.
    EXPECT_EQ(dial.playButton()->geometry(), QRect(310, 35, 50, 50));
    // Touches pass through the button to the dial, which handles the tap itself.
    EXPECT_TRUE(dial.playButton()->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(dial.tickMarks().size(), 13);
    testsupport::saveWidgetPicture(&dial, QStringLiteral("radio-dial"));

    // One mark for every 30 begun: 300 gives 10, while 301 and 320 both give 11. The last one
    // starts at 5 + 30 * 10 = 305 when there are 11.
    for (const auto& [width, marks] : {std::pair{300, 10}, {301, 11}, {320, 11}}) {
        QNMusicBigWidget narrow(QRect(0, 0, width, 120));
        narrow.layoutIfNeeded();
        const QList<platform::ImageView*> ticks = narrow.tickMarks();
        EXPECT_EQ(ticks.size(), marks) << width;
        EXPECT_EQ(ticks.last()->geometry(), QRect(5 + 30 * (marks - 1), 104, 25, 10)) << width;
    }
}

// The page comes from the offset divided by the page width and rounded; a result past the list
// leaves the selection alone.
TEST_F(HomeWidgets, SwipingToAPageSelectsThatChannelRoundingHalvesAwayFromZero)
{
    loadChannels();
    // Brings the list from three to six channels, so the valid indexes are 0 to 5.
    manager.musicArray.append(radiotest::channelItem("104", "d", "http://127.0.0.1:9/d.m3u8"));
    manager.musicArray.append(radiotest::channelItem("105", "e", "http://127.0.0.1:9/e.m3u8"));
    manager.musicArray.append(radiotest::channelItem("106", "f", "http://127.0.0.1:9/f.m3u8"));
    QNMusicBigWidget dial(QRect(0, 0, 320, 120));
    dial.layoutIfNeeded();
    platform::ScrollView* strip = dial.scrollView();
    // The order matters for the last pair: 5.2 selects 5, then 6.5 rounds to 7, which does not
    // exist, so 5 has to remain.
    const std::pair<double, qint64> cases[] = {{2.5, 3}, {2.49, 2}, {0.5, 1}, {5.2, 5}, {6.5, 5}};
    for (const auto& [pages, index] : cases) {
        strip->setContentOffset(QPointF(pages * 320, 0));
        // Called by hand after setting the offset, which keeps these cases free of animation
        // timing.
        dial.scrollViewDidEndDecelerating(strip);
        EXPECT_EQ(manager.currentPage, index) << pages << " (7 is past the list: ignored)";
    }

    // A real swipe to the fourth page.
    manager.one(0);
    strip->beginDragging();
    // This drags 1000, or 3.125 pages of 320, so the strip has to settle back onto the fourth
    // page.
    strip->dragBy(QPointF(-3 * 320 - 40, 0));
    strip->endDragging();
    // Selection follows only once the strip has come to rest, hence the wait.
    ASSERT_TRUE(testsupport::waitUntil([&] { return manager.currentPage == 3; }, 5000));
    EXPECT_EQ(manager.currentMusic->channel_id.text(), QStringLiteral("104"));
}

// In live mode a tap toggles between play and pause. In on-demand mode it goes back to the live
// channel and plays it, unlike the small bar, which takes over the on-demand list.
TEST_F(HomeWidgets, ATapOnTheDialPlaysPausesOrReturnsToTheLiveChannel)
{
    loadChannels();
    QNMusicBigWidget dial(QRect(0, 0, 375, 120));
    dial.tapAction();
    EXPECT_TRUE(manager.isPlay);
    loaded();
    dial.tapAction();
    EXPECT_FALSE(manager.isPlay);

    manager.flag = 1;
    // Remains the live position while an on-demand item plays, and decides where the tap returns
    // to.
    manager.currentPage = 2;
    manager.musicArrayTemp = {
        radiotest::channelItem({}, QStringLiteral("一"), QStringLiteral("http://127.0.0.1:9/1.mp3"))};
    manager.currentMusic = manager.musicArrayTemp.first();
    manager.playUrl();
    // Drops the calls made by loading the on-demand item, leaving only those of the tap.
    backend->calls.clear();
    dial.tapAction();
    EXPECT_EQ(manager.flag, 0);
    EXPECT_TRUE(manager.isPlay);
    // Index 2 is the third live channel. The on-demand stream is stopped before the new source is
    // set.
    EXPECT_EQ(backend->calls, (QStringList{"stop", "source http://127.0.0.1:9/live/live3/playlist.m3u8", "play"}));
}

// Creation by name must yield a QWidget of exactly the named class, which the caller then owns.
TEST(HomeRadioWidgets, AreRegisteredForThePagesOfOtherFeatures)
{
    for (const char* name : {"QNMusicBigWidget", "QNMusicSmallWidget", "QNAudioPlayBtn"}) {
        std::unique_ptr<QWidget> made(platform::ObjectRegistry::shared().create<QWidget>(QString::fromLatin1(name)));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_STREQ(made->metaObject()->className(), name);
    }
}

// At height 10 the strips share it, 5 each; at 40 they are 9 high and the lower one starts at 40 -
// 9 = 31. The play button is a square as high as the widget, centred with the half pixel dropped:
// (375 - 40) / 2 = 167.5 becomes 167.
TEST(QNAudioPlayBtn, SplitsWhenLowAndKeepsNinePointStripsWhenHigh)
{
    QNAudioPlayBtn low;
    low.resize(375, 10);
    low.layoutIfNeeded();
    EXPECT_EQ(low.topIV()->geometry(), QRect(0, 0, 375, 5));
    EXPECT_EQ(low.bottomIV()->geometry(), QRect(0, 5, 375, 5));
    EXPECT_EQ(low.playBtn()->geometry(), QRect(182, 0, 10, 10));
    QNAudioPlayBtn high;
    high.resize(375, 40);
    high.layoutIfNeeded();
    EXPECT_EQ(high.topIV()->geometry(), QRect(0, 0, 375, 9));
    EXPECT_EQ(high.bottomIV()->geometry(), QRect(0, 31, 375, 9));
    EXPECT_EQ(high.playBtn()->geometry(), QRect(167, 0, 40, 40));
    EXPECT_TRUE(high.testAttribute(Qt::WA_TransparentForMouseEvents));
}

// --- The dial's list from the station -----------------------------------------------------

class DialStation : public RadioStation {};

// A filled on-demand list means the player is in use, so a new dial shows the live list as it
// stands and makes no spinner.
TEST_F(DialStation, ADialMadeWhileTheSecondListHoldsItemsAsksNothing)
{
    manager.musicArrayTemp = {
        radiotest::channelItem({}, QStringLiteral("一"), QStringLiteral("http://127.0.0.1:9/1.mp3"))};
    QNMusicBigWidget dial;
    // Gives a request queued by the constructor the chance to go out before its absence is
    // checked.
    testsupport::processEvents();
    EXPECT_TRUE(dial.dataArray().isEmpty()) << "the live list as it is, empty";
    EXPECT_EQ(dial.activityIndicator(), nullptr);
    EXPECT_TRUE(requestsTo(QStringLiteral("audio/live_recom")).isEmpty());
}

// Follows a load from the request, through the player's lists, to the rebuilt strip. Two dials
// show that each asks for itself while both write to the one shared player.
TEST_F(DialStation, ADialWithoutASecondListLoadsTheChannelsIntoThePlayer)
{
    manager.flag = 1; // the mode and the play state are left as they are
    QNMusicBigWidget dial(QRect(0, 0, 375, 120));
    QNMusicBigWidget second(QRect(0, 0, 375, 120));
    ASSERT_NE(dial.activityIndicator(), nullptr);
    EXPECT_TRUE(dial.activityIndicator()->isAnimating());
    // A layout during loading must not build a strip from the still empty list.
    dial.layoutIfNeeded();
    EXPECT_EQ(dial.scrollView(), nullptr) << "a loading dial keeps its spinner";
    int changes = 0;
    // The wait runs inside the counter, because the notices arrive while it processes events. The
    // outcome is returned so that the fatal check can stand in the test body.
    const bool arrived = [&] {
        bool done = false;
        changes = countChangeNotices([&] {
            done = testsupport::waitUntil([&] { return !dial.dataArray().isEmpty() && !second.dataArray().isEmpty(); });
        });
        return done;
    }();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(requestsTo(QStringLiteral("audio/live_recom")).size(), 2) << "two dials, two requests";
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(dial.activityIndicator()->isAnimating());
    ASSERT_EQ(manager.musicArray.size(), 6);
    // The answer fills both lists, so a dial made after this would find the second one filled and
    // not ask again.
    EXPECT_EQ(manager.musicArrayTemp.size(), 6);
    EXPECT_EQ(manager.currentPage, 0);
    EXPECT_EQ(manager.currentMusic->channel_id.text(), QStringLiteral("101"));
    EXPECT_EQ(manager.currentMusic->live.text(),
              station.server.baseUrl().toString() + QStringLiteral("/live/live1/playlist.m3u8"));
    EXPECT_EQ(manager.flag, 1);
    EXPECT_FALSE(manager.isPlay);
    // The data only requests a layout; the strip appears once events have been processed.
    testsupport::processEvents();
    ASSERT_NE(dial.scrollView(), nullptr) << "rebuilt at the next layout";
    EXPECT_EQ(dial.scrollView()->contentSize().width(), 6 * 375);
}

// A refused or dropped request must keep the channels already there, whereas a successful answer
// without channels empties the player.
TEST_F(DialStation, ARefusedFailedOrEmptyListLeavesOrEmptiesThePlayersLists)
{
    loadChannels();
    // With items in the second list a new dial would send no request at all.
    manager.musicArrayTemp.clear();
    struct Case {
        const char* name;
        standin::HttpResponse answer;
        qsizetype channels; // -1: unchanged
    };
    standin::HttpResponse dropped;
    dropped.dropConnection = true;
    // The emptying case comes last, because the two before it expect the three loaded channels to
    // be still there.
    const Case cases[] = {
        {"refused", standin::StationApiStandIn::refused(QStringLiteral("维护中")), -1},
        {"failed", dropped, -1},
        {"no channels", standin::HttpResponse::json(R"({"ret":0,"data":{}})"), 0},
    };
    for (const Case& c : cases) {
        // Replaces the answer for this round. The reference to c stays valid because the array
        // outlives the dial and its request.
        api->action(QStringLiteral("audio/live_recom"),
                    [&c](const standin::StationApiStandIn::Call&) { return c.answer; });
        QNMusicBigWidget dial;
        // The spinner stops on success and failure alike, which makes it the sign that the answer
        // has been handled.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !dial.activityIndicator()->isAnimating(); })) << c.name;
        if (c.channels < 0) {
            EXPECT_EQ(manager.musicArray.size(), 3) << c.name;
            EXPECT_TRUE(dial.dataArray().isEmpty()) << c.name;
        } else {
            EXPECT_TRUE(manager.musicArray.isEmpty()) << c.name;
            EXPECT_TRUE(manager.musicArrayTemp.isEmpty()) << c.name;
            // With no channels left there must be no current item either.
            EXPECT_FALSE(manager.currentMusic.has_value()) << c.name;
        }
    }
}
