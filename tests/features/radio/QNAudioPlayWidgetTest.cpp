// The radio dial with its own player over a loopback station: the class player it shares with
// every dial of its kind, what it tells the module shell's small bar and how it obeys it, its
// arrows and its layout.
#include "features/radio/QNAudioPlayWidget.h"
#include "base/QNImageExtension.h"
#include "features/radio/QNAudioPlaySmallWidget.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/MoviePlayer.h"
#include "platform/NotificationCenter.h"
#include "platform/ObjectRegistry.h"
#include "platform/ScrollView.h"
#include "tests/features/radio/RadioTestSupport.h"
#include "tests/support/TestHelpers.h"

#include <QJsonArray>
#include <QLabel>
#include <cmath>
#include <QJsonDocument>

namespace {

// The contrast ratio of a text colour on a picture's mean colour (1 to 21; 3 is the least that
// reads as large text).
double contrastOnPicture(const QColor& text, const QImage& picture)
{
    // Smooth scaling down to one pixel blends the whole picture, so that pixel stands for its mean
    // colour; converting to RGB32 first leaves no alpha to disturb the blend.
    const QImage pixel = picture.convertToFormat(QImage::Format_RGB32).scaled(1, 1, Qt::IgnoreAspectRatio,
                                                                                Qt::SmoothTransformation);
    // Relative luminance: the colour channels are made linear before they are weighted. The
    // weights add up to 1, so white gives 1 and black gives 0.
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double a = luminance(text);
    const double b = luminance(pixel.pixelColor(0, 0));
    // The lighter value goes on top, so it does not matter which of the two is the text. The 0.05
    // terms keep the divisor above zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The notifications a dial posts to the small bar, and what it is told by it.
class SmallBarNotices {
public:
    // The callbacks capture this, so the object has to stay where it was built; the QObject member
    // already rules out copying. Both lists keep the order of posting, which lets a test compare
    // whole histories.
    SmallBarNotices()
    {
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
        center.addObserver(QNAudioPlaySmallWidget::TitleNotification, &m_context,
                           [this](const platform::Notification& n) { titles << n.object.toString(); });
        center.addObserver(QNAudioPlaySmallWidget::TitlePlayNotification, &m_context,
                           [this](const platform::Notification& n) { states << n.object.toString(); });
    }
    QStringList titles;
    QStringList states;

private:
    // The observer under which both callbacks are registered. Declared last, it is destroyed
    // before the lists the callbacks write to.
    QObject m_context;
};

// Builds a successful answer of the list request with one channel per name. Ids count from 201 and
// addresses from 0, so the second name gets id 202 and c1.m3u8. No names still give ret 0 with an
// empty array, which differs from a refusal.
standin::HttpResponse channelsAnswer(const QStringList& names)
{
    QJsonArray channels;
    for (qsizetype i = 0; i < names.size(); ++i)
        channels.append(QJsonObject{{"channel_id", QString::number(201 + i)},
                                    {"channel_name", names.at(i)},
                                    {"live", QStringLiteral("http://127.0.0.1:9/live/c%1.m3u8").arg(i)}});
    return standin::HttpResponse::json(
        QJsonDocument(QJsonObject{{"ret", 0}, {"data", QJsonObject{{"channels", channels}}}}).toJson());
}

} // namespace

// Puts a scripted backend under the dials' static player and takes it out again, because that
// player outlives a single test.
class OwnPlayerDial : public radiotest::RadioStation {
protected:
    void SetUp() override
    {
        RadioStation::SetUp();
        // The raw pointer is taken before the move. From then on the class player owns the script,
        // and the tests just read and clear its record through `player`.
        auto made = std::make_unique<testsupport::ScriptedPlayerBackend>();
        player = made.get();
        QNAudioPlayWidget::sharedPlayer().setBackend(std::move(made));
    }
    void TearDown() override
    {
        // The real backend goes back before the station is torn down, so a later test does not
        // find this script in the static player. `player` must not be used after this line.
        QNAudioPlayWidget::sharedPlayer().setBackend(platform::MoviePlayer::makeMediaBackend());
        RadioStation::TearDown();
    }
    // Changes what later list requests get, so it has to be called before the dial under test is
    // built. The names are captured by value and may be temporaries.
    void serve(const QStringList& names)
    {
        api->action(QStringLiteral("audio/live_recom"),
                    [names](const standin::StationApiStandIn::Call&) { return channelsAnswer(names); });
    }
    // A stopped spinner counts as the end of the load. It also stops after a refused or failed
    // answer, so a true result does not mean that there are channels. False means the wait ran
    // out.
    static bool loaded(const QNAudioPlayWidget& dial)
    {
        return testsupport::waitUntil([&] { return !dial.activityIndicatorView()->isAnimating(); });
    }

    // Borrowed from the class player, which owns it between SetUp and TearDown.
    testsupport::ScriptedPlayerBackend* player = nullptr;
};

// The player belongs to the class and not to a dial: its address must be the same before the
// dials, while two of them live and after both have gone.
TEST_F(OwnPlayerDial, OneClassPlayerServesEveryDialAndGoesOnAfterThem)
{
    platform::MoviePlayer* classPlayer = &QNAudioPlayWidget::sharedPlayer();
    EXPECT_EQ(QNAudioPlayWidget::existingPlayer(), classPlayer);
    EXPECT_NE(classPlayer, &manager.moviePlayer()) << "not the shared audio player";
    {
        // The inner scope ends both dials while the test goes on. The record is cleared as its
        // last step, so a "stop" found afterwards can only come from the dials being destroyed.
        QNAudioPlayWidget first;
        QNAudioPlayWidget second;
        ASSERT_TRUE(loaded(first) && loaded(second));
        first.play();
        EXPECT_EQ(player->source.toString(), station.server.baseUrl().toString() + "/live/live1/playlist.m3u8");
        EXPECT_EQ(player->calls.last(), QStringLiteral("play"));
        player->calls.clear();
    }
    EXPECT_TRUE(player->calls.contains(QStringLiteral("stop"))) << "a dial going away stops the class player";
    EXPECT_EQ(QNAudioPlayWidget::existingPlayer(), classPlayer) << "kept for the next dial";
}

// Follows the play state in both directions: orders from the bar change the dial without an echo,
// while taps on the dial are reported to the bar.
TEST_F(OwnPlayerDial, TellsTheSmallBarItsChannelAndPlayStateAndObeysIt)
{
    SmallBarNotices notices;
    QNAudioPlayWidget dial;
    ASSERT_TRUE(loaded(dial));
    ASSERT_EQ(dial.dataArrray().size(), 6);
    EXPECT_EQ(notices.titles, QStringList({"栖川新闻广播", "栖川新闻广播"}))
        << "the first name from the load and again from the first check";

    // The bar says play while the dial is idle: the channel under the pointer plays, silently.
    platform::NotificationCenter::defaultCenter().post(QNAudioPlaySmallWidget::PlayWidgetNotification,
                                                       QStringLiteral("1"));
    // No wait is needed after the post: the notice is delivered before post() returns, so state,
    // source and image can be read at once.
    EXPECT_TRUE(dial.isPlay());
    EXPECT_EQ(player->source.toString(), station.server.baseUrl().toString() + "/live/live1/playlist.m3u8");
    EXPECT_EQ(player->calls.last(), QStringLiteral("play"));
    // A change the bar asked for is not posted back to it. The two taps below do post, so the
    // states list starts with the first tap's "0".
    EXPECT_TRUE(notices.states.isEmpty());
    EXPECT_EQ(dial.playButton()->image(), QNImageExtension::imageWithName(QStringLiteral("yinpingzhanting_normal")));

    dial.play(); // the next tap stops
    EXPECT_FALSE(dial.isPlay());
    EXPECT_EQ(player->calls.last(), QStringLiteral("stop"));
    EXPECT_EQ(notices.states, QStringList({"0"}));
    dial.play();
    // The list is not cleared between the taps, so it shows the whole history: "0" for the stop,
    // then "1" for the new start.
    EXPECT_EQ(notices.states, QStringList({"0", "1"}));
    EXPECT_EQ(player->calls.last(), QStringLiteral("play"));

    // The dial is playing again here and the last recorded call is "play", so the "stop" expected
    // below has to come from this notice.
    platform::NotificationCenter::defaultCenter().post(QNAudioPlaySmallWidget::PlayWidgetNotification,
                                                       QStringLiteral("0"));
    EXPECT_FALSE(dial.isPlay());
    EXPECT_EQ(player->calls.last(), QStringLiteral("stop"));
}

// One channel is the smallest wrap, where an arrow leads back to the same page; three channels
// then show the wrap at both ends.
TEST_F(OwnPlayerDial, ArrowsWrapAndAPlayingDialPlaysOnTheChannelUnderThePointer)
{
    serve({QStringLiteral("甲")});
    SmallBarNotices notices;
    QNAudioPlayWidget dial(QRect(0, 0, 375, 120));
    ASSERT_TRUE(loaded(dial));
    dial.play();
    // Drops the calls of the first play, so the record below holds what the arrow alone caused:
    // the source is set again and played, although the page stays 0.
    player->calls.clear();
    dial.rightAction();
    EXPECT_EQ(dial.currentPage(), 0);
    EXPECT_EQ(player->calls, QStringList({"source http://127.0.0.1:9/live/c0.m3u8", "play"}))
        << "one channel: the right arrow plays it again";

    // The first dial keeps its single channel and stays alive. The new answer reaches just the
    // dial built next.
    serve({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    QNAudioPlayWidget three(QRect(0, 0, 375, 120));
    ASSERT_TRUE(loaded(three));
    three.layoutIfNeeded();
    // Loading the second dial posted titles of its own; without this the lists below would start
    // with them.
    notices.titles.clear();
    three.leftAction();
    EXPECT_EQ(notices.titles, QStringList({"丙"})) << "from the first channel back to the last";
    // Puts the last page, 2 × 375 = 750, under the pointer directly, so the next arrow does not
    // depend on how far the left arrow's move has got. The expected titles show that setting the
    // offset posts none.
    three.scrollView()->setContentOffset(QPointF(2 * 375, 0));
    three.rightAction();
    EXPECT_EQ(notices.titles, QStringList({"丙", "甲"})) << "from the last on to the first";
}

// Three ways to end up without channels must look the same from outside: an empty success, a
// refusal by the station and a broken connection.
TEST_F(OwnPlayerDial, AnEmptyOrFailedListPostsNothingAndIgnoresTaps)
{
    struct Case {
        const char* name;
        standin::HttpResponse answer;
    };
    // The connection is dropped instead of answered, so the dial meets a transport error and not a
    // refusal code.
    standin::HttpResponse dropped;
    dropped.dropConnection = true;
    const Case cases[] = {{"no channels", channelsAnswer({})},
                          {"refused", standin::StationApiStandIn::refused(QStringLiteral("维护中"))},
                          {"failed", dropped}};
    for (const Case& c : cases) {
        api->action(QStringLiteral("audio/live_recom"),
                    [&c](const standin::StationApiStandIn::Call&) { return c.answer; });
        // A new recorder for each case, so posts from one case cannot make the next one fail.
        SmallBarNotices notices;
        QNAudioPlayWidget dial;
        ASSERT_TRUE(loaded(dial)) << c.name;
        // A tap, an arrow and an order from the bar are the three ways to start playing that are
        // tried here; with no channel to play, none may change the state.
        dial.play();
        dial.rightAction();
        platform::NotificationCenter::defaultCenter().post(QNAudioPlaySmallWidget::PlayWidgetNotification,
                                                           QStringLiteral("1"));
        EXPECT_TRUE(notices.titles.isEmpty()) << c.name;
        EXPECT_TRUE(notices.states.isEmpty()) << c.name;
        EXPECT_FALSE(dial.isPlay()) << c.name;
        // Just "play" is looked for, not an empty record: dials of earlier passes stop the shared
        // player as they go away. The record also runs through the whole loop, so the first case
        // that fails here is the one to look at.
        EXPECT_FALSE(player->calls.contains(QStringLiteral("play"))) << c.name;
    }
}

// Checks the geometry at one fixed screen width, so the expected numbers hold whatever display the
// test runs on.
TEST_F(OwnPlayerDial, AnEmptyFrameIsScreenWideAndTheLayoutCarriesPagesMarksAndArrows)
{
    // Has to come before the dials are built, since a dial made without a usable frame takes its
    // width from the screen.
    setScreenWidth(375);
    QObject* made = platform::ObjectRegistry::shared().create(QStringLiteral("QNAudioPlayWidget"));
    // The registry hands out a plain QObject pointer; the unique_ptr takes it over, and a wrong
    // type shows as null in the assertion below.
    std::unique_ptr<QNAudioPlayWidget> dial(qobject_cast<QNAudioPlayWidget*>(made));
    ASSERT_TRUE(dial) << "the showcase makes it by name";
    EXPECT_EQ(dial->geometry(), QRect(0, 0, 375, 120));
    QNAudioPlayWidget zero(QRect(0, 0, 0, 0));
    EXPECT_EQ(zero.geometry(), QRect(0, 0, 375, 120));

    ASSERT_TRUE(loaded(*dial));
    dial->layoutIfNeeded();
    // One page per channel, side by side: 6 × 375 = 2250 wide.
    EXPECT_EQ(dial->scrollView()->contentSize(), QSizeF(6 * 375, 120));
    // Direct children only, so widgets nested inside a mark would not be counted as marks.
    const QList<QWidget*> marks = dial->keduView()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(marks.size(), 13);
    // 365 + 25 = 390: the last mark runs 15 past the strip's right edge, so the scale does not end
    // short of it.
    EXPECT_EQ(marks.last()->geometry(), QRect(365, 0, 25, 10));
    EXPECT_EQ(dial->keduView()->geometry(), QRect(0, 110, 375, 10));
    EXPECT_EQ(dial->pointerImageView()->geometry(), QRect(285, 0, 2, 120));
    EXPECT_EQ(dial->playButton()->geometry(), QRect(340, 5, 30, 30));
    // The arrows are centred in the height, (120 - 24) / 2 = 48, and stand 5 from either side: 346
    // + 24 = 370 of 375.
    EXPECT_EQ(dial->leftView()->geometry(), QRect(5, 48, 24, 24));
    EXPECT_EQ(dial->rightView()->geometry(), QRect(346, 48, 24, 24));
    EXPECT_TRUE(testsupport::labelTexts(dial.get(), false).contains(QStringLiteral("栖川交通广播")));
    // The channel texts read on the dial's picture.
    const QImage picture = QNImageExtension::imageWithName(QStringLiteral("pindao_bg"));
    ASSERT_FALSE(picture.isNull());
    for (QLabel* label : dial->scrollView()->findChildren<QLabel*>()) {
        // Qt applies a pending style when a widget is polished; without this the palette read
        // below might not hold the final text colour yet.
        label->ensurePolished();
        EXPECT_GE(contrastOnPicture(label->palette().color(QPalette::WindowText), picture), 3.0)
            << label->text().toStdString();
    }
    dial->layoutIfNeeded();
    // The layoutIfNeeded() before this has nothing left to do. Marking the dial forces a second
    // real pass, which must still leave 13 marks and not 26. No events run in between, so old
    // marks merely scheduled for deletion would be counted too.
    dial->setNeedsLayout();
    dial->layoutIfNeeded();
    EXPECT_EQ(dial->keduView()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 13)
        << "every pass rebuilds the marks";
    testsupport::saveWidgetPicture(dial.get(), QStringLiteral("radio-own-player-dial"));
}
