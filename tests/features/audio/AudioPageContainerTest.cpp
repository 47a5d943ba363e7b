// The earlier audio detail container over the loopback station: the comment count and comments
// on the survey paths with the item as "video_id", the titles of its two pages, no request at all
// without an id, and the two-medium search whose audio rows open it.
#include "features/audio/QNAudioListCell.h"
#include "features/audio/QNAudioPageViewController.h"
#include "features/audio/QNAudioPlayerDetailController.h"
#include "features/community/QNCommentBarView.h"
#include "features/video/QNVideoSearchViewController.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"
#include "tests/features/audio/AudioTestSupport.h"
#include "tools/standin/InvestigationApiStandIn.h"

namespace {

// Puts the investigation routes on the same loopback server as the audio routes, so the
// container's comment traffic can be read back with requestsTo and sent.
class AudioContainer : public audiotest::AudioStation {
protected:
    void SetUp() override
    {
        // The base goes first because it fills in api, which the next line dereferences.
        audiotest::AudioStation::SetUp();
        standin::InvestigationApiStandIn::install(station.server, *api);
    }
    // The id is set before the push, so whatever the page asks for on being shown can already
    // carry it.
    QNAudioPageViewController* open(const QString& audioId)
    {
        auto* page = new QNAudioPageViewController;
        page->setAudio_id(audioId);
        shown.push(page);
        return page;
    }
};

} // namespace

TEST_F(AudioContainer, CommentsGoToTheSurveyPathsUnderTheItemsId)
{
    logIn();
    QNAudioPageViewController* page = open(QStringLiteral("302"));
    EXPECT_EQ(page->title(), "音频播放");
    QNCommentBarView* bar = page->commBarView();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(testsupport::waitUntil([bar] { return bar->getCommNumForCommentBtn() == 2; }));
    // Comparing the whole list checks the number of requests as well as the id: a second request
    // would give two entries.
    EXPECT_EQ(sent("investigation/detail", "video_id"), QStringList{"302"});
    // The bar's top is mapped into the page's coordinates, 45 above the bottom edge; in a page 600
    // high it would be at 555.
    EXPECT_EQ(bar->mapTo(page->view(), QPoint(0, 0)).y(), page->view()->height() - 45);

    page->commentHost()->composeCommentWithContent(QStringLiteral("老城的声音"));
    ASSERT_TRUE(testsupport::waitUntil([bar] { return bar->getCommNumForCommentBtn() == 3; }));
    EXPECT_EQ(sent("investigation/send_comments", "video_id"), QStringList{"302"});
    EXPECT_EQ(sent("investigation/send_comments", "type"), QStringList{"1"});
    EXPECT_EQ(page->detailPage()->audio_id(), "302");
    // The station has it: the count asked again is one more.
    page->loadCommentWithVideo_id();
    // The count is already 3 before the second reply, so waiting for it would prove nothing. The
    // arrival of the request is awaited instead, then the event loop runs briefly to let the reply
    // be handled.
    ASSERT_TRUE(testsupport::waitUntil([this] { return requestsTo("investigation/detail").size() == 2; }));
    testsupport::runEventLoop(50);
    EXPECT_EQ(bar->getCommNumForCommentBtn(), 3);

    // A refused comment changes nothing.
    page->commentHost()->composeCommentWithContent(QStringLiteral("   "));
    // The blank comment does reach the station, so this waits for the second send request; an
    // unchanged count gives nothing to wait for.
    ASSERT_TRUE(testsupport::waitUntil([this] { return requestsTo("investigation/send_comments").size() == 2; }));
    testsupport::runEventLoop(50);
    EXPECT_EQ(bar->getCommNumForCommentBtn(), 3);
    testsupport::saveWidgetPicture(&shown.window, QStringLiteral("audio-container"));
}

// back() has two effects here: from the comments page at index 1 it returns to index 0 with the
// container still on top, and from index 0 it leaves the container.
TEST_F(AudioContainer, TitlesFollowThePageAndFavouriteAndShareAreNotReady)
{
    QNAudioPageViewController* page = open(QStringLiteral("301"));
    page->clickCommentBtnJumpToAllComment();
    EXPECT_EQ(page->currentIndex(), 1);
    EXPECT_EQ(page->title(), "所有评论");
    page->clickCommentBtnJumpToAllComment(); // only from the first page
    EXPECT_EQ(page->currentIndex(), 1);
    page->back();
    EXPECT_EQ(page->currentIndex(), 0);
    EXPECT_EQ(page->title(), "音频播放");
    EXPECT_EQ(navigation->topViewController(), page);

    page->collectionAction();
    page->shareAction();
    // hints() lists the text hints showing at that moment, so a count of 2 needs both to be on
    // screen together.
    EXPECT_EQ(hints().count(QStringLiteral("开发中")), 2);
    page->back();
    testsupport::processEvents();
    EXPECT_NE(navigation->topViewController(), page);
}

// The user is logged in so that a missing login cannot be the reason why no request goes out.
TEST_F(AudioContainer, WithoutAnIdNothingIsAsked)
{
    logIn();
    QNAudioPageViewController* page = open(QString());
    QNCommentBarView* bar = page->commBarView();
    page->commentHost()->composeCommentWithContent(QStringLiteral("无处可发"));
    // A request that must not happen cannot be awaited, so a stray one gets a fixed 100 ms to show
    // up.
    testsupport::runEventLoop(100);
    EXPECT_TRUE(requestsTo("investigation/detail").isEmpty());
    EXPECT_TRUE(requestsTo("investigation/send_comments").isEmpty());
    EXPECT_EQ(bar->getCommNumForCommentBtn(), 0);
}

TEST_F(AudioContainer, TheTwoMediumSearchInAudioModeShowsAudioRowsThatOpenTheContainer)
{
    auto* page = new QNVideoSearchViewController;
    page->setIsAudio(true);
    shown.push(page);
    page->searchBy(standin::AudioVodApiStandIn::SearchKeyword);
    ASSERT_TRUE(testsupport::waitUntil([page] { return page->audios().size() == 10; }));
    EXPECT_EQ(sent("audio/search_vod", "start"), QStringList{"0"});
    EXPECT_EQ(page->tableView()->separatorStyle(), platform::TableView::SeparatorStyle::SingleLine);
    EXPECT_EQ(page->tableView()->separatorInset(), (std::pair<double, double>(7, 7)));
    EXPECT_TRUE(page->noDataView()->isHidden());

    // The cast gives null for a row of another class, so the assertion below also proves that
    // audio mode picks the audio cell.
    auto* row = qobject_cast<QNAudioListCell*>(page->cellForRowAtIndexPath(page->tableView(), {0, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->audio(), page->audios().first());
    EXPECT_EQ(row->nameLabel()->text(), page->audios().first()->audioName);
    // The height is optional; falling back to -1 keeps a missing answer from passing as a real
    // height, above all as the 0 expected for row 10.
    EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(page->tableView(), {0, 0}).value_or(-1),
                     QNAudioListCell::heightWithContent(page->audios().first().get()));
    EXPECT_EQ(page->heightForRowAtIndexPath(page->tableView(), {0, 10}).value_or(-1), 0) << "beyond the entries";
    testsupport::processEvents();
    testsupport::saveWidgetPicture(&shown.window, QStringLiteral("audio-two-medium-search"));

    page->didSelectRowAtIndexPath(page->tableView(), {0, 0});
    auto* container = qobject_cast<QNAudioPageViewController*>(navigation->topViewController());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->audio_id(), "301");
    // The search page has to be on top again before the second search; popping without animation
    // returns to it directly.
    navigation->popToViewController(page, false);

    // Another keyword finds nothing.
    page->searchBy(QStringLiteral("没有的节目"));
    // The old ten rows go inside searchBy, before a reply can arrive. The later check therefore
    // waits for the second request, not for an empty list, which would hold at once.
    EXPECT_TRUE(page->audios().isEmpty()) << "emptied at once";
    ASSERT_TRUE(testsupport::waitUntil([this] { return requestsTo("audio/search_vod").size() == 2; }));
    testsupport::runEventLoop(50);
    EXPECT_TRUE(page->audios().isEmpty());
    EXPECT_FALSE(page->noDataView()->isHidden());
}
