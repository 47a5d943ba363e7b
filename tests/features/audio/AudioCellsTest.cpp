// The programme cells' two views at the widths the phone has (segments of ten, the strip scrolled
// to the chosen one, grids of 5 or 6, the switch below the coupon's place) and the programme
// rows' heights.
#include "features/audio/QNAudioSearch_vodCell.h"
#include "features/audio/QNAudioVod_detaiCell.h"
#include "features/audio/QNAudioVod_listCell.h"
#include "features/audio/QNMusicDetaiCell.h"
#include "features/audio/QNMusicDetailBaseJiBtn.h"
#include "platform/Button.h"
#include "platform/MoviePlayer.h"
#include "platform/ScrollView.h"
#include "platform/ViewFrame.h"
#include "platform/ViewTag.h"
#include "tests/support/ScriptedPlayerBackend.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <cmath>

namespace {

// Builds a programme of audio_type "2" whose episodes have titles from 第1集 on but no streams,
// which is enough for layout. The type chooses the view: 1, the default here, is the episode grid
// and 0 the details. It is returned by value, so a test can change it freely.
QNAudioVod_detaiModel series(int episodes, int type = 1, const QString& couponId = {})
{
    QNAudioVod_detaiModel model;
    model.audio_id = QStringLiteral("9");
    model.audio_name = QStringLiteral("城市夜话");
    model.audio_type = QStringLiteral("2");
    model.coupon_id = couponId;
    model.type = type;
    for (int i = 0; i < episodes; ++i) {
        QNAudioVod_detaiChildModel episode;
        episode.name = QStringLiteral("第%1集").arg(i + 1);
        model.audios.append(episode);
    }
    return model;
}

platform::Button* namedButton(QWidget* view, const QString& name)
{
    // Direct children alone are searched, and a missing button gives null, which the tests read as
    // "not shown".
    return view->findChild<platform::Button*>(name, Qt::FindDirectChildrenOnly);
}

QStringList segmentTitles(platform::ScrollView* strip)
{
    QStringList titles;
    // The titles keep the order in which the strip's buttons are found, so comparing the lists
    // also checks the order of the segments.
    for (auto* button : strip->findChildren<platform::Button*>())
        titles << button->title();
    return titles;
}

// The episode buttons of the plain cell, by tag (episode + 1).
QList<platform::Button*> episodeButtons(QWidget* view)
{
    QList<platform::Button*> buttons;
    for (auto* button : view->findChildren<platform::Button*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The cell's other buttons, such as the switch, are direct children too; a tag above zero
        // tells the episodes from them. The segment buttons lie inside the strip and are not
        // reached.
        if (platform::ViewTag::tag(button) > 0)
            buttons.append(button);
    }
    return buttons;
}

// A host that plays the episode its cell makes current.
class EpisodeHost : public QNAudioVod_detaiCellDelegate {
public:
    // The host declares which messages it takes, here just the change of episode.
    bool answers(Message message) const override { return message == Message::Ji; }
    // The episode is read from the model at the moment of the call, which shows that the cell has
    // already changed it when the host is told.
    void audioVod_detaiCellJi(QNAudioVod_detaiCell* cell) override { told << cell->model()->ji; }
    QList<int> told;
};

// A player on a scripted backend that has loaded its stream.
std::unique_ptr<platform::MoviePlayer> loadedPlayer(testsupport::ScriptedPlayerBackend** backend)
{
    // The player takes ownership of the backend. The caller's raw pointer is for reporting
    // statuses and is valid no longer than the returned player.
    auto scripted = std::make_unique<testsupport::ScriptedPlayerBackend>();
    *backend = scripted.get();
    auto player = std::make_unique<platform::MoviePlayer>(std::move(scripted));
    player->setContentURL(QUrl(QStringLiteral("http://127.0.0.1:9/media/short-1.mp3")));
    // play() comes before the statuses, which then follow in the order of a real load. Afterwards
    // the player counts as prepared, which the test below asserts before it ends the stream.
    player->play();
    (*backend)->reportStatus(platform::MoviePlayerBackend::MediaStatus::Loading);
    (*backend)->reportStatus(platform::MoviePlayerBackend::MediaStatus::Loaded);
    (*backend)->reportStatus(platform::MoviePlayerBackend::MediaStatus::Buffered);
    return player;
}

} // namespace

// Two loaded players exist side by side, but the cell is given one of them. An end reported by the
// other must leave model and host untouched.
TEST(AudioDetailCells, TheNextEpisodeFollowsOnlyTheEndOfTheHostsOwnPlayer)
{
    testsupport::ScriptedPlayerBackend* own = nullptr;
    testsupport::ScriptedPlayerBackend* other = nullptr;
    std::unique_ptr<platform::MoviePlayer> ownPlayer = loadedPlayer(&own);
    std::unique_ptr<platform::MoviePlayer> otherPlayer = loadedPlayer(&other);
    // The host and both players are declared before the cell and so outlive it; the cell is handed
    // plain pointers to them.
    EpisodeHost host;
    QNAudioVod_detaiCell cell;
    auto model = std::make_shared<QNAudioVod_detaiModel>(series(2));
    // ji counts from 1, so this is the first of two episodes.
    model->ji = 1;
    cell.setModel(model);
    cell.setDelegate(&host);
    cell.setMoviePlayer(ownPlayer.get());

    other->reportStatus(platform::MoviePlayerBackend::MediaStatus::EndOfMedia);
    EXPECT_EQ(model->ji, 1);
    EXPECT_TRUE(host.told.isEmpty());
    ASSERT_TRUE(ownPlayer->isPreparedToPlay());
    // The end of the cell's own player moves ji from 1 to 2, and the host is told once, with 2.
    own->reportStatus(platform::MoviePlayerBackend::MediaStatus::EndOfMedia);
    EXPECT_EQ(model->ji, 2);
    EXPECT_EQ(host.told, QList<int>{2});
    // After the last episode nothing follows.
    own->reportStatus(platform::MoviePlayerBackend::MediaStatus::Buffered);
    // Buffered is reported in between, so this is a fresh end of the stream and not a repeated
    // status. With ji at 2 of 2 it changes nothing.
    own->reportStatus(platform::MoviePlayerBackend::MediaStatus::EndOfMedia);
    EXPECT_EQ(model->ji, 2);
    EXPECT_EQ(host.told.size(), 1);

    // An episode tap makes that episode current for the host.
    QWidget* view = cell.contentView();
    view->resize(375, 10);
    cell.layoutIfNeeded();
    // The cell is passed along here so that the laid-out buttons can act on it. The tests that
    // pass nullptr look at the layout alone.
    QNAudioVod_detaiCell::layoutSubviewsByData(model.get(), view, &cell, 0);
    const QList<platform::Button*> buttons = episodeButtons(view);
    ASSERT_EQ(buttons.size(), 2);
    // The first button belongs to episode 1, so ji goes back from 2 to 1.
    buttons.at(0)->click();
    EXPECT_EQ(model->ji, 1);
    EXPECT_EQ(host.told.last(), 1);
}

TEST(AudioDetailCells, EpisodeViewInSegmentsOfTenAndGridsOfFiveOrSix)
{
    // Buttons are 51 wide in steps of 60 from x 15. At 320 the fifth ends at 306. At 414 the sixth
    // ends at 366 and a seventh would end at 426, past the edge. At 375 the grid stays at five.
    // With 11 episodes the last segment holds one and still reads as a range, 11-11.
    const struct {
        int width;
        int episodes;
        QStringList segments;
        int perRow;
    } cases[] = {
        {375, 25, {"01-10", "11-20", "21-25"}, 5},
        {375, 10, {"01-10"}, 5},
        {320, 11, {"01-10", "11-11"}, 5},
        {414, 25, {"01-10", "11-20", "21-25"}, 6},
    };
    for (const auto& c : cases) {
        // The layout depends on the screen's width as well as the view's, so both are set to the
        // same value for the pass.
        testsupport::ScreenWidth screen(c.width);
        QWidget view;
        view.resize(c.width, 10);
        const QNAudioVod_detaiModel model = series(c.episodes);
        const double height = QNAudioVod_detaiCell::layoutSubviewsByData(&model, &view, nullptr, 0);
        auto* strip = view.findChild<platform::ScrollView*>(QStringLiteral("segmentStrip"));
        ASSERT_TRUE(strip) << c.episodes;
        EXPECT_EQ(segmentTitles(strip), c.segments) << c.episodes;
        const QRectF stripFrame = platform::ViewFrame::frame(strip);
        EXPECT_EQ(stripFrame.height(), 32);
        EXPECT_EQ(stripFrame.width(), c.width - 100);
        // A segment is a quarter of the strip. At 375 the strip is 275 wide and a segment 68.75,
        // so three segments make a content of 206.25, which needs no scrolling.
        EXPECT_EQ(strip->contentSize().width(), c.segments.size() * (c.width - 100) / 4.0);
        const QList<platform::Button*> buttons = episodeButtons(&view);
        ASSERT_EQ(buttons.size(), c.episodes) << c.width;
        // The grid starts 16.5 points under the strip: half a point and then a gap of 16.
        const double top = stripFrame.bottom() + 0.5 + 16;
        // The first button, the first of the second row and the last are enough to fix the grid.
        // For 25 episodes in rows of five, index 24 is column 4 of row 4: x 255 and y top + 180.
        for (int j : {0, c.perRow, c.episodes - 1}) {
            const QRectF frame = platform::ViewFrame::frame(buttons.at(j));
            EXPECT_EQ(frame, QRectF(15 + (j % c.perRow) * 60, top + (j / c.perRow) * 45, 51, 36))
                << c.width << " " << c.episodes << " " << j;
            EXPECT_EQ(buttons.at(j)->title(), QString::number(j + 1));
        }
        EXPECT_EQ(height, platform::ViewFrame::frame(buttons.last()).bottom() + 40);
        // The height alone is the same layout on an empty view of no width.
        EXPECT_EQ(QNAudioVod_detaiCell::heightWithContent(&model), height);
    }
}

TEST(AudioDetailCells, ChosenSegmentIsMarkedAndFromTheFourthOnShowsAsTheFourth)
{
    testsupport::ScreenWidth screen(375);
    // Segments count from 0, and sixty episodes make six of them. Four fit in the strip, so
    // segment 4 needs an offset of one segment, 68.75, and segment 5 of two, 137.5, which is also
    // as far as the content reaches.
    for (const auto& [segment, offsetSegments] : {std::pair{2, 0}, std::pair{3, 0}, std::pair{4, 1}, std::pair{5, 2}}) {
        QNAudioVod_detaiModel model = series(60);
        model.segment = segment;
        QWidget view;
        view.resize(375, 10);
        QNAudioVod_detaiCell::layoutSubviewsByData(&model, &view, nullptr, 0);
        auto* strip = view.findChild<platform::ScrollView*>(QStringLiteral("segmentStrip"));
        ASSERT_TRUE(strip);
        const double s = (375 - 100) / 4.0;
        EXPECT_EQ(strip->contentOffset().x(), s * offsetSegments) << segment;
        QList<QWidget*> marks = strip->findChildren<QWidget*>(QStringLiteral("segmentMark"));
        ASSERT_EQ(marks.size(), 1);
        // The mark is a child of the chosen segment's button, whose tag is the segment's number
        // from 0.
        EXPECT_EQ(platform::ViewTag::tag(marks.first()->parentWidget()), segment);
        // A 12-point mark 2 points from the button's bottom: the button clips it to a bar.
        EXPECT_EQ(platform::ViewFrame::frame(marks.first()), QRectF(0, 30, s, 12));
    }
}

// One view is laid out again and again here. A layout must therefore clear away what the previous
// one left, or namedButton would find buttons that no longer belong to the view.
TEST(AudioDetailCells, CommonPartsAndTheChoiceOfView)
{
    testsupport::ScreenWidth screen(375);
    QWidget view;
    view.resize(375, 10);
    // No coupon: no coupon button, the switch stays at y 46.
    QNAudioVod_detaiModel model = series(3, 0);
    EXPECT_GT(QNAudioVod_detaiCell::layoutSubviewsByData(&model, &view, nullptr, 0), 0);
    EXPECT_FALSE(namedButton(&view, QStringLiteral("couponButton")));
    platform::Button* toggle = namedButton(&view, QStringLiteral("switchButton"));
    ASSERT_TRUE(toggle);
    // x 305 leaves 10 points to the right of the 60-wide button at 375. The place at y 8 stays
    // empty without a coupon; the switch does not move up into it.
    EXPECT_EQ(platform::ViewFrame::frame(toggle), QRectF(305, 46, 60, 26));
    // The switch names the view it leads to, not the one shown: 选集 over the details, 详情 over the
    // episodes.
    EXPECT_EQ(toggle->title(), "选集");
    model.coupon_id = QStringLiteral("c1");
    model.type = 1;
    QNAudioVod_detaiCell::layoutSubviewsByData(&model, &view, nullptr, 0);
    ASSERT_TRUE(namedButton(&view, QStringLiteral("couponButton")));
    EXPECT_EQ(platform::ViewFrame::frame(namedButton(&view, QStringLiteral("couponButton"))), QRectF(305, 8, 60, 26));
    EXPECT_EQ(namedButton(&view, QStringLiteral("switchButton"))->title(), "详情");

    // Audio type "1" or an empty one shows the details without a switch, whatever the type says,
    // even 7. Audio type "2" follows the type: 0 gives details, 1 episodes, and 2 neither of them.
    const struct {
        const char* audioType;
        int type;
        bool details;
        bool switchShown;
    } views[] = {
        {"1", 1, true, false}, {"1", 7, true, false}, {"2", 0, true, true},
        {"", 0, true, false},  {"2", 1, false, true}, {"2", 2, false, false},
    };
    for (const auto& v : views) {
        QNAudioVod_detaiModel m = series(3, v.type);
        m.audio_type = QString::fromLatin1(v.audioType);
        const double height = QNAudioVod_detaiCell::layoutSubviewsByData(&m, &view, nullptr, 0);
        // A height of 0 is expected for the last row alone, where no view is chosen.
        EXPECT_EQ(height == 0, !v.details && v.type == 2) << v.audioType << v.type;
        // The praise button belongs to the details, so its presence tells which view was laid out.
        EXPECT_EQ(bool(namedButton(&view, QStringLiteral("praiseButton"))), v.details) << v.audioType << v.type;
        EXPECT_EQ(bool(namedButton(&view, QStringLiteral("switchButton"))), v.switchShown) << v.audioType << v.type;
    }
    EXPECT_EQ(QNAudioVod_detaiCell::heightWithContent(nullptr), 0);
}

TEST(AudioDetailCells, TheDetailPagesCellEndsTwentyPointsLowerUnderItsDetails)
{
    testsupport::ScreenWidth screen(375);
    QNAudioVod_detaiModel model = series(3, 0);
    // The description is repeated twelve times to make a long text, so the 20 points are checked
    // with a description in the details.
    model.audio_desp = QStringLiteral("一段很长的节目介绍，").repeated(12);
    EXPECT_EQ(QNMusicDetaiCell::heightWithContent(&model), QNAudioVod_detaiCell::heightWithContent(&model) + 20);
    model.type = 1; // the episode view ends 40 under the last button in both
    EXPECT_EQ(QNMusicDetaiCell::heightWithContent(&model), QNAudioVod_detaiCell::heightWithContent(&model));
    QWidget view;
    view.resize(375, 10);
    QNMusicDetaiCell::layoutSubviewsByData(&model, &view, nullptr, 0);
    const QList<QNMusicDetailBaseJiBtn*> buttons = view.findChildren<QNMusicDetailBaseJiBtn*>();
    ASSERT_EQ(buttons.size(), 3);
    // These buttons are tagged from 0, so the third has tag 2 and title 3. The plain cell tags the
    // same episode 3.
    EXPECT_EQ(buttons.at(2)->tag(), 2);
    EXPECT_EQ(buttons.at(2)->title(), "3");
}

TEST(AudioRowCells, HeightIsThePicturesSidePlusTwentyFive)
{
    // Empty models are enough because the height comes from the screen's width and not from the
    // content.
    const QNAudioSearch_vodModel found;
    const QNAudioVod_listModel listed;
    // The picture's side is 86 at a width of 320 and grows with the screen: 86 + 25 = 111, and at
    // 375 it is 100.78 + 25 = 125.78.
    for (const auto& [width, height] : {std::pair{320, 111.0}, std::pair{375, 375 / 320.0 * 86 + 25}}) {
        testsupport::ScreenWidth screen(width);
        EXPECT_DOUBLE_EQ(QNAudioSearch_vodCell::heightWithContent(&found), height) << width;
        EXPECT_DOUBLE_EQ(QNAudioVod_listCell::heightWithContent(&listed), height) << width;
    }
    EXPECT_NEAR(QNAudioVodRowCell::pictureSide() + 25, 125.78, 0.01);
    // A null model gives height 0, whereas an empty one still gets the full row.
    EXPECT_EQ(QNAudioSearch_vodCell::heightWithContent(nullptr), 0);
    EXPECT_EQ(QNAudioVod_listCell::heightWithContent(nullptr), 0);
}
