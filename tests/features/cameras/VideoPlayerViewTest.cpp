// The camera video view against the camera stand-in and real streams from the RTSP helper: the
// placeholder until the stream plays, numbered play requests, stop, and a view that goes while
// its stream is still stopping.
#include "features/cameras/VRTVideoPlayerView.h"
#include "platform/ImageView.h"
#include "rtsp/RTSPSessionReaper.h"
#include "rtsp/VRTMorrickRTSPClient.h"
#include "tests/features/cameras/CameraTestSupport.h"
#include "tests/support/RtspHelperServer.h"

#include "CRTSPClient.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <condition_variable>
#include <mutex>

namespace {

// Holds a session's stop until the test lets it go (or a generous safety bound passes, which
// the test counts as a failure).
class StopGate {
public:
    void hold()
    {
        std::unique_lock lock(m_mutex);
        m_held = true;
        m_changed.notify_all();
        m_timedOut = !m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_released; });
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    bool held()
    {
        std::lock_guard lock(m_mutex);
        return m_held;
    }
    bool timedOut()
    {
        std::lock_guard lock(m_mutex);
        return m_timedOut;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_released = false;
    bool m_timedOut = false;
};

// A session whose stop waits at the gate before it runs.
class HeldSession : public rtsp::CRTSPClient {
public:
    explicit HeldSession(std::shared_ptr<StopGate> gate)
        : m_gate(std::move(gate))
    {
    }
    ~HeldSession() override { m_gate->hold(); }

private:
    std::shared_ptr<StopGate> m_gate;
};

// Solid red and solid blue streams, so a picture tells which one plays.
class VideoPlayerViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_streams = new testsupport::RtspHelperServer(
            {"--mount", "red=h264+pcma:red", "--mount", "blue=h264+pcma:blue", "--key-interval", "10"});
    }
    static void TearDownTestSuite()
    {
        delete s_streams;
        s_streams = nullptr;
    }
    void SetUp() override
    {
        ASSERT_GT(s_streams->port(), 0) << "the RTSP helper did not start (tools/install-deps.sh installs it)";
        view.setGeometry(0, 0, 320, 240);
        view.show();
    }
    static VRTPanvizor camera(int id)
    {
        VRTPanvizor c;
        c.vizoId = id;
        return c;
    }
    // The colour in the middle of the picture shown.
    QColor middle() const { return view.imageFromVideo().pixelColor(view.imageFromVideo().rect().center()); }
    bool showsPicture()
    {
        return testsupport::waitUntil([&] { return view.isPictureInFront() && !view.imageFromVideo().isNull(); },
                                      30000);
    }

    static testsupport::RtspHelperServer* s_streams;
    cameratest::CameraStandIn cameras;
    cameratest::AnswerCounter answers;
    VRTVideoPlayerView view;
};

testsupport::RtspHelperServer* VideoPlayerViewTest::s_streams = nullptr;

} // namespace

TEST_F(VideoPlayerViewTest, ShowsThePlaceholderUntilThePlayAnswerThenThePicture)
{
    cameras.answerPlays({{"2001", {s_streams->url("red"), 0}}});
    EXPECT_FALSE(view.isPictureInFront());
    EXPECT_TRUE(view.imageFromVideo().isNull());
    view.playWithPanvizor(camera(2001));
    ASSERT_TRUE(answers.waitFor(1));
    EXPECT_EQ(cameras.calls("vizo/play").value(0).query.queryItemValue("vizoId"), "2001");
    EXPECT_EQ(view.playingURLString(), s_streams->url("red"));
    EXPECT_FALSE(view.isPictureInFront()) << "the SETUP answers come first";

    ASSERT_TRUE(showsPicture());
    EXPECT_GT(middle().red(), 180);
    EXPECT_LT(middle().blue(), 80);
    testsupport::saveWidgetPicture(&view, QStringLiteral("camera-video-view"));

    // A report other than a successful PLAY brings the placeholder back; stop clears the picture.
    view.RTSPClient(view.rtspcleint(), false);
    EXPECT_FALSE(view.isPictureInFront());
    view.stop();
    EXPECT_TRUE(view.imageFromVideo().isNull());
    EXPECT_TRUE(view.playingURLString().isEmpty());
}

TEST_F(VideoPlayerViewTest, OnlyTheLatestPlayRequestPlaysWhenAnEarlierAnswerComesLate)
{
    cameras.answerPlays({{"2001", {s_streams->url("red"), 800}}, {"2002", {s_streams->url("blue"), 0}}});
    view.playWithPanvizor(camera(2001));
    view.playWithPanvizor(camera(2002));
    ASSERT_TRUE(answers.waitFor(2)) << "the late answer has arrived too";
    EXPECT_EQ(view.playingURLString(), s_streams->url("blue"));
    ASSERT_TRUE(showsPicture());
    EXPECT_GT(middle().blue(), 180);
    EXPECT_LT(middle().red(), 80);
}

TEST_F(VideoPlayerViewTest, NothingPlaysWhenStoppedBeforeTheAnswer)
{
    cameras.answerPlays({{"2001", {s_streams->url("red"), 300}}});
    view.playWithPanvizor(camera(2001));
    view.stop();
    ASSERT_TRUE(answers.waitFor(1));
    EXPECT_TRUE(view.playingURLString().isEmpty());
    EXPECT_FALSE(view.isPictureInFront());
    EXPECT_TRUE(view.imageFromVideo().isNull());
}

TEST_F(VideoPlayerViewTest, RefusedPlaysAndEmptyAddressesKeepThePlaceholder)
{
    // Stopping a view that never played makes its client and nothing else.
    view.stop();
    EXPECT_NE(view.rtspcleint(), nullptr);
    EXPECT_FALSE(view.isPictureInFront());

    cameras.answerPlays({{"2001", {QString(), 0}}});
    view.playWithPanvizor(camera(2001));
    ASSERT_TRUE(answers.waitFor(1));
    EXPECT_TRUE(view.playingURLString().isEmpty());

    cameras.refuse(QStringLiteral("vizo/play"));
    view.playWithPanvizor(camera(2002));
    ASSERT_TRUE(answers.waitFor(2));
    EXPECT_TRUE(view.playingURLString().isEmpty());
    EXPECT_FALSE(view.isPictureInFront());
}

TEST_F(VideoPlayerViewTest, AnAddressTheClientRefusesBringsThePlaceholderBack)
{
    view.playWithURLString(s_streams->url("red"));
    ASSERT_TRUE(showsPicture());
    // A password typed with "@" and "/" in it: the address cannot be read, and the open fails.
    QString refused = s_streams->url("red");
    refused.replace(QStringLiteral("rtsp://"), QStringLiteral("rtsp://viewer:p@a/ss@"));
    view.playWithURLString(refused);
    EXPECT_EQ(view.playingURLString(), refused);
    EXPECT_TRUE(testsupport::waitUntil([&] { return !view.isPictureInFront(); }));
}

TEST_F(VideoPlayerViewTest, AViewThatGoesWhileItsStreamStopsNeverHoldsTheEventLoop)
{
    auto gate = std::make_shared<StopGate>();
    auto* leaving = new VRTVideoPlayerView;
    leaving->setGeometry(0, 0, 320, 240);
    leaving->rtspcleint()->setSessionFactory([gate] { return new HeldSession(gate); });
    leaving->playWithURLString(s_streams->url("red"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !leaving->imageFromVideo().isNull(); }, 30000));

    delete leaving;
    bool loopRan = false;
    QTimer::singleShot(0, [&] { loopRan = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return loopRan; }));
    EXPECT_FALSE(gate->timedOut()) << "the view waited for the stop";
    ASSERT_TRUE(testsupport::waitUntil([&] { return gate->held(); }));
    EXPECT_GE(RTSPSessionReaper::shared().pending(), 1u);

    gate->release();
    RTSPSessionReaper::shared().waitIdle();
    EXPECT_FALSE(gate->timedOut());
}
