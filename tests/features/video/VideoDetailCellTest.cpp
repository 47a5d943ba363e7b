// The detail cell: its four layouts by record and screen width, the episode picker's segments
// and grid, praise in and out of login, and episodes moved on only by the host's own player.
#include "features/video/QNVideoDetailCell.h"
#include "platform/Button.h"
#include "platform/ManualClock.h"
#include "platform/MoviePlayer.h"
#include "platform/ScrollView.h"
#include "platform/ViewFrame.h"
#include "tests/features/video/VideoTestSupport.h"
#include "tests/services/station/support/StationTestSupport.h"
#include "tests/support/ScriptedPlayerBackend.h"
#include "tests/support/TestHelpers.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Builds the record the tests vary by type, video type and number of episodes. Episode addresses
// are numbered from 1, in step with ji, which also counts from 1. With the default of 0 the play
// list stays empty.
QNVideoDetailModel detailRecord(int type, const QString& videoType, int episodes = 0)
{
    QNVideoDetailModel model;
    model.video_name = QStringLiteral("栖川美食地图");
    model.video_type = videoType;
    model.video_desp = QStringLiteral("一档走街串巷寻找地道小吃的节目。");
    model.channel_name = QStringLiteral("栖川新闻综合");
    model.category = QStringLiteral("热播节目");
    model.plays = QStringLiteral("1024");
    model.likes = QStringLiteral("7");
    model.type = type;
    for (int k = 1; k <= episodes; ++k) {
        QNVideoPlayModel episode;
        episode.vod = QStringLiteral("http://127.0.0.1:9/media/%1.mp4").arg(k);
        model.playArray.append(episode);
    }
    return model;
}

// Searches the whole tree below view, hidden buttons included, for an exact title. Callers use the
// size to prove that a title occurs once, or value(0), which yields null when nothing matched.
QList<platform::Button*> buttonsWithTitle(QWidget* view, const QString& title)
{
    QList<platform::Button*> found;
    for (auto* button : view->findChildren<platform::Button*>()) {
        if (button->title() == title)
            found.append(button);
    }
    return found;
}

// Stands in for the page around the cell: it counts reload and praise calls, notes the episode
// number at each episode call, and names the player the cell should regard as its own.
class CellHost : public QObject, public QNVideoDetailCellDelegate {
public:
    bool videoDetailCell(QNVideoDetailCell*) override
    {
        ++reloads;
        return true;
    }
    bool videoDetailCellPraise(QNVideoDetailCell*) override
    {
        ++praises;
        return true;
    }
    // Reads ji from the cell's data at the moment of the call, so played shows whether the number
    // was already updated when the host was told.
    bool videoDetailCellJi(QNVideoDetailCell* cell) override
    {
        played.append(cell->data()->ji);
        return true;
    }
    platform::MoviePlayer* videoDetailCellPlayer(QNVideoDetailCell*) override { return player; }
    int reloads = 0;
    int praises = 0;
    QList<int> played;
    // Stays null in the tests that do not deal with playback; the test on reaching the end sets it
    // before the cell is built.
    platform::MoviePlayer* player = nullptr;
};

// Sizes, fills and lays out a cell without showing it. The caller owns the result, and host has to
// outlive it, so tests declare the host first. The width should match the screen width in force,
// because the layout depends on that too.
QNVideoDetailCell* laidOutCell(const std::shared_ptr<QNVideoDetailModel>& data, CellHost* host, int width = 375)
{
    auto* cell = new QNVideoDetailCell;
    cell->resize(width, 600);
    cell->contentView()->resize(width, 600);
    cell->setData(data);
    cell->setDelegate(host);
    cell->layoutSubviews();
    return cell;
}

} // namespace

TEST(VideoDetailCell, LayoutFollowsTypeVideoTypeAndWidth)
{
    struct Case {
        int type;
        const char* videoType;
        int width;
        int kind;
        const char* toggle; // shown toggle's title, or "" for none
    };
    // Types 0, 1 and 2 give the kind of the same number. Type 3 gives kind 3 for video type "2"
    // and otherwise kind 2. The toggle does not follow from the kind alone: type 2 shows one only
    // with video type "2", although its kind is 2 either way.
    const Case cases[] = {
        {3, "1", 375, 2, ""},     {3, "3", 320, 2, ""}, {3, "2", 375, 3, "详情"}, {3, "2", 414, 3, "详情"},
        {2, "2", 375, 2, "选集"}, {2, "1", 414, 2, ""}, {0, "", 375, 0, ""},      {1, "", 320, 1, "节目单"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " video type " << c.videoType << " width " << c.width);
        videotest::ScreenWidth screen(c.width);
        auto data = std::make_shared<QNVideoDetailModel>(detailRecord(c.type, QString::fromUtf8(c.videoType), 3));
        EXPECT_EQ(QNVideoDetailCell::layoutKind(*data), c.kind);
        CellHost host;
        std::unique_ptr<QNVideoDetailCell> cell(laidOutCell(data, &host, c.width));
        auto* toggle = cell->contentView()->findChild<platform::Button*>(QStringLiteral("toggleButton"));
        ASSERT_NE(toggle, nullptr);
        // The cell is never shown, so isVisible would be false throughout. isVisibleTo asks
        // whether the button would appear if the content view did.
        EXPECT_EQ(toggle->isVisibleTo(cell->contentView()), QByteArray(c.toggle).size() > 0);
        if (QByteArray(c.toggle).size() > 0) {
            EXPECT_EQ(toggle->title(), QString::fromUtf8(c.toggle));
        }
        // The toggle sits under where the coupon would be, whether or not there is one.
        EXPECT_EQ(platform::ViewFrame::frame(toggle).x(), c.width - 70);
        // The gap below 34 is 8 for kinds 0 and 1 and 12 for kinds 2 and 3, so the toggle sits at
        // y 42 or 46.
        EXPECT_EQ(platform::ViewFrame::frame(toggle).y(), 34 + (c.kind < 2 ? 8 : 12));
        EXPECT_EQ(cell->contentView()->findChild<QWidget*>(QStringLiteral("couponButton")), nullptr);
        // The measured height is the drawn one.
        QWidget blank;
        // Only the width is given; the height must come out of the layout itself. The same drawing
        // routine runs here on an empty widget and without a cell.
        blank.resize(c.width, 0);
        EXPECT_DOUBLE_EQ(QNVideoDetailCell::heightWithContent(data.get()),
                         QNVideoDetailCell::layoutSubviewsByData(data.get(), &blank, nullptr));
    }
    // A type outside 0 to 3 falls back to a height of 20.
    auto unknown = detailRecord(7, QString());
    EXPECT_EQ(QNVideoDetailCell::heightWithContent(&unknown), 20);
}

TEST(VideoDetailCell, TwentyThreeEpisodesMakeThreeSegmentsAndAGridOfFiveOrSixColumns)
{
    // The column count depends on the screen width, so the same 23 episodes are laid out once in
    // five columns and once in six.
    for (const auto& [width, columns] : {std::pair{375, 5}, std::pair{414, 6}}) {
        SCOPED_TRACE(width);
        videotest::ScreenWidth screen(width);
        auto data = std::make_shared<QNVideoDetailModel>(detailRecord(3, QStringLiteral("2"), 23));
        // Marks episode 2 as the current one; its white title is checked below.
        data->ji = 2;
        CellHost host;
        std::unique_ptr<QNVideoDetailCell> cell(laidOutCell(data, &host, width));
        QWidget* content = cell->contentView();
        for (const QString& segment : {QStringLiteral("01-10"), QStringLiteral("11-20"), QStringLiteral("21-23")})
            EXPECT_EQ(buttonsWithTitle(content, segment).size(), 1) << segment.toStdString();
        const QList<platform::Button*> last = buttonsWithTitle(content, QStringLiteral("23"));
        ASSERT_EQ(last.size(), 1);
        const QRectF first = platform::ViewFrame::frame(buttonsWithTitle(content, QStringLiteral("1")).value(0));
        const QRectF frame = platform::ViewFrame::frame(last.first());
        // Buttons are 51 by 36 on a grid of 60 by 45 that starts at x 15. Episode 23 has index 22:
        // with five columns it is in column 2 of row 4, at x 135 and 180 below the first; with six
        // it is in column 4 of row 3, at x 255 and 135 below.
        EXPECT_EQ(frame.x(), (22 % columns) * 60 + 15);
        EXPECT_EQ(frame.y() - first.y(), (22 / columns) * 45);
        EXPECT_EQ(frame.size(), QSizeF(51, 36));
        EXPECT_EQ(buttonsWithTitle(content, QStringLiteral("2")).value(0)->titleColor(), QColor(Qt::white));
        // The last row of episodes ends the cell, with 40 left under it.
        EXPECT_DOUBLE_EQ(QNVideoDetailCell::heightWithContent(data.get()), frame.bottom() + 40);
    }
}

TEST(VideoDetailCell, SegmentFiveScrollsTheStripByTwoSegmentsAndAPickedSegmentIsKept)
{
    videotest::ScreenWidth screen(375);
    auto data = std::make_shared<QNVideoDetailModel>(detailRecord(3, QStringLiteral("2"), 80));
    // Segments count from 0, so 5 stands for episodes 51 to 60, and 80 episodes make eight
    // segments. It is set before the layout, which places the strip.
    data->segment = 5;
    CellHost host;
    std::unique_ptr<QNVideoDetailCell> cell(laidOutCell(data, &host));
    auto* strip = cell->contentView()->findChild<platform::ScrollView*>(QStringLiteral("segmentStrip"));
    ASSERT_NE(strip, nullptr);
    // Four segments share the width less 100, which makes each 68.75 wide. The strip is then 550
    // long and scrolled by 137.5, which leaves segment 5 between 206.25 and 275, the fourth place.
    const double E = (375 - 100) / 4.0;
    EXPECT_NEAR(strip->contentOffset().x(), 2 * E, 0.5);
    EXPECT_NEAR(strip->contentSize().width(), 8 * E, 0.5);

    // Episodes 21 to 30 are the third segment, index 2. The choice is stored in the record, and
    // the host is asked once to reload.
    buttonsWithTitle(cell->contentView(), QStringLiteral("21-30")).value(0)->click();
    EXPECT_EQ(data->segment, 2);
    EXPECT_EQ(host.reloads, 1);
    // A picked episode is played and marked.
    buttonsWithTitle(cell->contentView(), QStringLiteral("12")).value(0)->click();
    EXPECT_EQ(data->ji, 12);
    // A single 12 also shows that ji was set before the host was called, since the host reads it
    // from the record.
    EXPECT_EQ(host.played, QList<int>{12});
}

TEST(VideoDetailCell, ABroadcastTimeLineHidesPraiseAndKeepsShortNamesFortyHigh)
{
    videotest::ScreenWidth screen(375);
    auto data = std::make_shared<QNVideoDetailModel>(detailRecord(0, QString()));
    for (const auto& [title, playing] : {std::pair{"早间新闻", false}, std::pair{"栖川午间新闻", true}}) {
        QNVideoProgramModel programme;
        programme.title = QString::fromUtf8(title);
        programme.time = QStringLiteral("12:00");
        programme.isPlaying = playing;
        data->programArray.append(programme);
    }
    CellHost host;
    // Not built with laidOutCell, because the broadcast flag must be set before the layout runs.
    std::unique_ptr<QNVideoDetailCell> cell(new QNVideoDetailCell);
    cell->resize(375, 600);
    cell->setData(data);
    cell->setIsBroadcast(true);
    cell->layoutSubviews();
    EXPECT_FALSE(cell->contentView()->findChild<QWidget*>(QStringLiteral("praiseButton"))->isVisibleTo(cell.get()));
    EXPECT_FALSE(cell->contentView()->findChild<QWidget*>(QStringLiteral("likesLabel"))->isVisibleTo(cell.get()));
    EXPECT_TRUE(cell->contentView()->findChild<QWidget*>(QStringLiteral("playsLabel"))->isVisibleTo(cell.get()));
    QList<QLabel*> names;
    for (auto* label : cell->contentView()->findChildren<QLabel*>()) {
        // The channel name contains the same word as both programme titles, so it has to be left
        // out by comparison, or three labels would be found.
        if (label->text().contains(QStringLiteral("新闻")) && label->text() != data->channel_name)
            names.append(label);
    }
    ASSERT_EQ(names.size(), 2);
    // The four-character title still gets the full 40, and the next one follows 10 below it. The
    // second programme is the one being played and carries the highlight colour.
    EXPECT_EQ(platform::ViewFrame::frame(names.at(0)).height(), 40);
    EXPECT_EQ(platform::ViewFrame::frame(names.at(1)).y(), platform::ViewFrame::frame(names.at(0)).bottom() + 10);
    EXPECT_TRUE(names.at(1)->styleSheet().contains(QStringLiteral("#ff8400")));
    // Measured on a blank view (tag 0) the height is the same: the praise row never changes it.
    EXPECT_DOUBLE_EQ(QNVideoDetailCell::heightWithContent(data.get()),
                     platform::ViewFrame::frame(names.at(1)).bottom() + 50);
}

TEST(VideoDetailCell, PraiseNeedsALoginAndEveryTapCounts)
{
    videotest::ScreenWidth screen(375);
    platform::ManualClock clock;
    // Puts a hand-driven clock in place for the whole process, so the 500 further down pass
    // without waiting. It has to be taken out again before the local clock goes out of scope.
    platform::Clock::setCurrent(&clock);
    stationtest::StationFixture station;
    auto data = std::make_shared<QNVideoDetailModel>(detailRecord(2, QStringLiteral("1")));
    CellHost host;
    std::unique_ptr<QNVideoDetailCell> cell(laidOutCell(data, &host));
    // Looks the button up again at each press, so no pointer is kept across a layout.
    auto praise = [&] { cell->contentView()->findChild<platform::Button*>(QStringLiteral("praiseButton"))->click(); };
    // Without a login nothing changes, neither the record nor the host's count. The inline tile
    // differs: it raises its count even when logged out.
    praise();
    EXPECT_EQ(data->likes, QStringLiteral("7"));
    EXPECT_FALSE(data->isPraise);
    EXPECT_EQ(host.praises, 0);

    stationtest::StationFixture::logIn(42, QStringLiteral("secret"));
    // The second press is not held back by isPraise, so likes go from 7 to 9 and the host hears of
    // both.
    praise();
    praise();
    EXPECT_EQ(data->likes, QStringLiteral("9"));
    EXPECT_TRUE(data->isPraise);
    EXPECT_EQ(host.praises, 2);
    // The record was checked straight after the presses; the label and the button are read only
    // once the clock has moved on.
    clock.advance(500);
    EXPECT_EQ(cell->contentView()->findChild<QLabel*>(QStringLiteral("likesLabel"))->text(), QStringLiteral("9"));
    EXPECT_TRUE(cell->contentView()->findChild<platform::Button*>(QStringLiteral("praiseButton"))->isSelected());
    platform::Clock::setCurrent(nullptr);
}

TEST(VideoDetailCell, OnlyTheHostsOwnPlayerReachingTheEndMovesTheEpisodeOn)
{
    auto own = std::make_unique<testsupport::ScriptedPlayerBackend>();
    auto other = std::make_unique<testsupport::ScriptedPlayerBackend>();
    // The players take ownership of the backends, so plain pointers are kept before the moves.
    // They stay valid as long as the players do, and the test drives playback through them.
    testsupport::ScriptedPlayerBackend* ownBackend = own.get();
    testsupport::ScriptedPlayerBackend* otherBackend = other.get();
    platform::MoviePlayer ownPlayer(std::move(own));
    platform::MoviePlayer otherPlayer(std::move(other));
    auto data = std::make_shared<QNVideoDetailModel>(detailRecord(3, QStringLiteral("2"), 3));
    data->ji = 1;
    CellHost host;
    host.player = &ownPlayer;
    std::unique_ptr<QNVideoDetailCell> cell(laidOutCell(data, &host));
    // Plays a player through to its end: an address, play, then the loaded and end reports in the
    // order a real run gives them.
    auto finish = [](platform::MoviePlayer& player, testsupport::ScriptedPlayerBackend* backend) {
        player.setContentURL(QUrl(QStringLiteral("http://127.0.0.1:9/media/x.mp4")));
        player.play();
        backend->reportStatus(platform::MoviePlayerBackend::MediaStatus::Loaded);
        backend->reportStatus(platform::MoviePlayerBackend::MediaStatus::EndOfMedia);
    };
    // The end of a player the host did not name must leave the episode alone.
    finish(otherPlayer, otherBackend);
    EXPECT_EQ(data->ji, 1);
    // With three episodes and ji at 1, the first end leads to 2, the second to 3, and the third
    // finds no further episode. The host therefore hears 2 and 3 and nothing else.
    finish(ownPlayer, ownBackend);
    finish(ownPlayer, ownBackend);
    finish(ownPlayer, ownBackend); // after the last episode nothing more
    EXPECT_EQ(data->ji, 3);
    EXPECT_EQ(host.played, (QList<int>{2, 3}));
    // A stop is no end of the media.
    data->ji = 1;
    // Back at episode 1 there is a next episode again, so a wrong advance would show; at 3 the
    // check could not fail.
    ownPlayer.play();
    ownPlayer.stop();
    EXPECT_EQ(data->ji, 1);
}
