// Photo topics against the photo stand-in: the grid and its search, a topic's photos, and the
// picker that the publish page opens through its storyboard segue.
#include "base/VRTSearchTextFieldAndButtonView.h"
#include "base/ZRAppConfig.h"
#include "features/photos/ZRRarUzudOvoDemoViewController.h"
#include "features/photos/ZRRarUzudOvoPhotoPublishViewController.h"
#include "features/photos/ZRRarUzudOvoRecentPhotosViewController.h"
#include "features/photos/ZRRarUzudOvoSpecialPhotosListViewController.h"
#include "features/photos/ZRRarUzudOvoSpecialPhotosViewController.h"
#include "features/photos/ZRRarUzudOvoSpecialSelectViewController.h"
#include "features/photos/ZRSuiShouPaSpecialCollectionViewCell.h"
#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/CollectionViewFlowLayout.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/Storyboard.h"
#include "platform/TextField.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/features/photos/PhotoTestSupport.h"
#include "tools/standin/PhotoApiStandIn.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <cmath>

namespace {

class PhotoTopicsTest : public ::testing::Test {
protected:
    PhotoTopicsTest()
        : photos(standin::PhotoApiStandIn::install(servers.platform))
    {
        featuretest::logOut();
    }

    QList<standin::HttpRequest> requests(const QString& code) const
    {
        return phototest::serviceRequests(servers, code);
    }

    // Keeps the grid's order, so a comparison also checks the order of the topics.
    static QStringList namesOf(const ZRRarUzudOvoPhotoSpecialGrid::Topics& topics)
    {
        QStringList names;
        for (const auto& topic : topics)
            names << topic.subjectName;
        return names;
    }

    featuretest::StandInServers servers;
    standin::PhotoApiStandIn* photos;
    // Declared last, so it is destroyed first: the window goes while the servers its pages ask are
    // still there.
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(PhotoTopicsTest, TheGridListsTheTopicsOfTheTopicCitySearchesAndOpensATopicsPhotos)
{
    auto* page = new ZRRarUzudOvoDemoViewController;
    window.push(page);
    ZRRarUzudOvoPhotoSpecialGrid* grid = page->grid();
    ASSERT_TRUE(grid);
    // The topics arrive with the answer, so the grid's own item count is the sign that they are in
    // place.
    ASSERT_TRUE(testsupport::waitUntil([&] { return grid->collectionView()->numberOfItemsInSection(0) == 2; }));
    const auto asked = requests(QStringLiteral("2011")).first().query;
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("pageNumber")), QStringLiteral("20"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("currentPage")), QStringLiteral("1"));
    // Compared with the setting rather than a fixed text, so the test holds when the configured
    // city changes.
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("city_code")), ZRAppConfig::shareInstance().photoTopicCityCode());
    const QStringList all = namesOf(grid->allPhotoSpecialArray());
    EXPECT_EQ(all, (QStringList{"冬日暖阳", "老城门"}));

    // Tiles: two a row, 126 high, with the name on the strip.
    const double w = platform::Screen::mainScreen().width();
    // The width depends on the screen, the height doesn't: a screen 320 wide gives (320 - 36) / 2
    // = 142 by 126.
    EXPECT_EQ(*grid->sizeForItemAtIndexPath(grid->collectionView(), nullptr, {}), QSizeF((w - 36) / 2, 126));
    auto* tile = qobject_cast<ZRSuiShouPaSpecialCollectionViewCell*>(
        grid->collectionView()->cellForItemAtIndexPath(platform::IndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->specialTitleLabel()->text(), QStringLiteral("老城门"));
    // The strip covers the full width and the lowest 27 of the tile: at a height of 126 it starts
    // at 99.
    EXPECT_EQ(tile->specialTitleLabel()->geometry(), QRect(0, tile->height() - 27, tile->width(), 27));
    testsupport::saveWidgetPicture(window.window.rootViewController()->view(), QStringLiteral("photo-topics"));

    // A search shows its answer; no match shows an empty grid without a tip; emptying the field
    // brings every topic back without a request.
    const struct {
        QString word;
        QStringList shown;
    } searches[] = {{QStringLiteral("老城"), {QStringLiteral("老城门")}}, {QStringLiteral("沙滩"), {}}};
    for (const auto& c : searches) {
        SCOPED_TRACE(c.word.toStdString());
        // Counted before the search, since the second search must be told from the first, whose
        // request is already recorded.
        const qsizetype before = requests(QStringLiteral("2012")).size();
        grid->searchButtonTouched(nullptr, c.word);
        ASSERT_TRUE(testsupport::waitUntil([&] { return requests(QStringLiteral("2012")).size() > before; }));
        ASSERT_TRUE(testsupport::waitUntil([&] { return namesOf(grid->photoSpecialArray()) == c.shown; }));
        const auto query = requests(QStringLiteral("2012")).last().query;
        EXPECT_EQ(query.queryItemValue(QStringLiteral("key_word")), c.word);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("currentPage")), QStringLiteral("1"));
        // Searches ask for 10 a page, the full list above for 20.
        EXPECT_EQ(query.queryItemValue(QStringLiteral("pageNumber")), QStringLiteral("10"));
    }
    EXPECT_TRUE(featuretest::tipTexts(&window.window).isEmpty());
    platform::TextField* field = grid->searchTextFieldAndButtonView()->searchField();
    field->setText(QString());
    // Called by hand after the text is set. The next check doesn't wait, so the topics must come
    // from the list the grid already holds; the count of 2011 requests, still 1, confirms it.
    grid->searchTextFieldEditingChanged(field);
    EXPECT_EQ(namesOf(grid->photoSpecialArray()), all);
    EXPECT_EQ(requests(QStringLiteral("2011")).size(), 1);

    // A tap opens the topic's photos, asked for newest first in the user's name.
    grid->didSelectItemAtIndexPath(grid->collectionView(), platform::IndexPath::indexPathForRow(0, 0));
    auto* list = qobject_cast<ZRRarUzudOvoSpecialPhotosListViewController*>(window.top());
    ASSERT_TRUE(list);
    // The table appears some time after the page opens, so the test waits for it before reading
    // rows.
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->hasSpecialTableView(); }));
    const auto first = requests(QStringLiteral("2013")).first().query;
    EXPECT_EQ(first.queryItemValue(QStringLiteral("subjectId")), grid->photoSpecialArray().first().id);
    EXPECT_EQ(first.queryItemValue(QStringLiteral("order")), QStringLiteral("pubDate"));
    EXPECT_EQ(first.queryItemValue(QStringLiteral("mobile")), QStringLiteral("unknown"));
    EXPECT_EQ(first.queryItemValue(QStringLiteral("pageNumber")), QStringLiteral("15"));
    const qsizetype shown = list->specialPhotosArray().size();
    // Without this an empty list would pass the loop below, which would then check nothing.
    ASSERT_GT(shown, 0);
    EXPECT_EQ(list->specialTableView()->numberOfRowsInSection(0), shown);
    for (const auto& photo : list->specialPhotosArray())
        EXPECT_EQ(photo->info().subjectId, first.queryItemValue(QStringLiteral("subjectId")));
    list->loadMoreTriggered();
    ASSERT_TRUE(testsupport::waitUntil([&] { return requests(QStringLiteral("2013")).size() == 2; }));
    // Rounds up before adding one, so a partly filled page counts as a page: 7 shown gives 1 + 1 =
    // 2, and 16 gives 3. The list store's whole-number division would give 1 for those 7. Dividing
    // by 15.0 matters, as 15 would cut the fraction before ceil sees it.
    EXPECT_EQ(requests(QStringLiteral("2013")).last().query.queryItemValue(QStringLiteral("currentPage")),
              QString::number(int(std::ceil(shown / 15.0)) + 1));
}

TEST_F(PhotoTopicsTest, ThePublishPagesPickerClosesBeforeTheTopicReachesThePage)
{
    const auto storyboard = platform::Storyboard::storyboardWithName(QStringLiteral("RarUzudOvo"));
    ASSERT_TRUE(storyboard);
    // Made from the storyboard rather than with new, because the picker is opened through a segue
    // that the storyboard defines.
    auto* publish = qobject_cast<ZRRarUzudOvoPhotoPublishViewController*>(
        storyboard->instantiateViewControllerWithIdentifier(QStringLiteral("RarUzudOvoPhotoPublishViewControllerID")));
    ASSERT_TRUE(publish);
    publish->setImage(QImage(640, 960, QImage::Format_RGB32));
    window.push(publish);
    publish->specialPhotoSelectAction();
    auto* picker = qobject_cast<ZRRarUzudOvoSpecialSelectViewController*>(window.top());
    ASSERT_TRUE(picker);
    // The picker reports the chosen topic through this link, so it has to point to the page that
    // opened it.
    EXPECT_EQ(picker->delegete(), publish);
    ASSERT_TRUE(picker->grid());
    ASSERT_TRUE(testsupport::waitUntil([&] { return picker->grid()->photoSpecialArray().size() == 2; }));

    picker->grid()->didSelectItemAtIndexPath(picker->grid()->collectionView(),
                                             platform::IndexPath::indexPathForRow(1, 0));
    // Checked without a wait: the picker must have left the stack by the time the tap returns. The
    // topic's name must be on the page just as early.
    EXPECT_EQ(window.top(), publish);
    EXPECT_EQ(publish->specialName()->text(), QStringLiteral("老城门"));
}

// Runs the same table on both list pages. A tap disables the button, sends the code that fits its
// state, and the answer enables it again with its new look. For collecting, the button and the
// photo's flag must agree first; if they don't, nothing is sent and the button stays disabled.
TEST_F(PhotoTopicsTest, ListPagesAnswerPraiseAndCollectFromARowsButton)
{
    const struct {
        const char* name;
        bool praise;
        bool selected;
        bool isCollect;
        bool known; // the stand-in knows the photo (else it refuses)
        const char* sent; // code sent, nullptr: nothing
        int count; // vote or collect count after the answer (from 5)
        bool selectedAfter;
        const char* title; // the button's title after the answer
        bool enabledAfter;
    } cases[] = {
        {"praise", true, false, false, true, "1051", 6, true, "6", true},
        {"withdraw praise", true, true, false, true, "2002", 4, false, "4", true},
        {"praise refused", true, false, false, false, "1051", 6, false, "", true},
        {"collect", false, false, false, true, "2006", 6, true, "6", true},
        {"withdraw collection", false, true, true, true, "2009", 4, false, "4", true},
        {"collect refused", false, false, false, false, "2006", 5, false, "", true},
        {"button and flag disagree", false, true, false, true, nullptr, 5, true, "", false},
        {"flag and button disagree", false, false, true, true, nullptr, 5, false, "", false},
    };
    // Each row with a known photo takes a new guid, so votes and flags from earlier rows can't
    // reach it. Six rows per page use one: the topic list takes 880001 to 880006, the recent page
    // 880007 to 880012.
    int next = 880001;
    for (const bool topicList : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (topicList ? " (topic list)" : " (recent)"));
            // Both pages are used through the cell button interface they share, so one loop body
            // serves them.
            std::unique_ptr<RarUzudOvoPhotoCellButtonDelegate> page;
            if (topicList)
                page = std::make_unique<ZRRarUzudOvoSpecialPhotosListViewController>();
            else
                page = std::make_unique<ZRRarUzudOvoRecentPhotosViewController>();
            ZRRarUzudOvoPhotoInfo record;
            record.guid = c.known ? QString::number(next++) : QStringLiteral("12ab");
            record.voteCount = 5;
            record.collectCount = 5;
            record.isCollect = c.isCollect;
            const auto photo = ZRRarUzudOvoSharedPhotoInfo::photoInfo(record);
            // The refused rows share one guid and so may meet a shared object changed by an
            // earlier row; the setters put the starting values back.
            photo->setVoteCount(5);
            photo->setCollectCount(5);
            photo->setIsCollect(c.isCollect);
            platform::Button button;
            button.setSelected(c.selected);
            // Where nothing should be sent, this still needs a code to watch: both such rows are
            // collect rows, so it is 2006.
            const QString code = QString::fromLatin1(c.sent ? c.sent : (c.praise ? "1051" : "2006"));
            const qsizetype before = requests(code).size();
            if (c.praise)
                page->isPraisePhoto(&button, photo);
            else
                page->isCollectPhoto(&button, photo);
            // Checked right after the tap, before any answer: the disabled button keeps a second
            // tap from sending the same toggle twice.
            EXPECT_FALSE(button.isEnabled());
            if (c.sent) {
                // The button is enabled again after a refusal as well as a success, so this one
                // wait serves both kinds of row.
                ASSERT_TRUE(testsupport::waitUntil([&] { return button.isEnabled(); }));
                ASSERT_EQ(requests(code).size(), before + 1);
                const auto query = requests(code).last().query;
                EXPECT_EQ(query.queryItemValue(QStringLiteral("mobile")), QStringLiteral("unknown"));
                // The field must be absent for a refused photo, not just empty.
                EXPECT_EQ(query.hasQueryItem(QStringLiteral("guid")), c.known);
                if (c.known) {
                    EXPECT_EQ(query.queryItemValue(QStringLiteral("guid")), record.guid);
                }
            } else {
                testsupport::runEventLoop(50); // a request would show here
                EXPECT_EQ(requests(code).size(), before);
            }
            EXPECT_EQ(c.praise ? photo->voteCount() : photo->collectCount(), c.count);
            EXPECT_EQ(button.isSelected(), c.selectedAfter);
            EXPECT_EQ(button.title(), QString::fromLatin1(c.title));
            EXPECT_EQ(button.isEnabled(), c.enabledAfter);
            if (!c.praise) {
                // The flag flips only when the request was sent and accepted: withdrawing turns
                // true into false, while a refused collect leaves false as it was.
                EXPECT_EQ(photo->isCollect(), c.sent && c.known ? !c.isCollect : c.isCollect);
            }
        }
    }
}

TEST(PhotoLeftoverPage, RegisteredByNameItPlacesARedViewWithMovedBoundsAndLogsBothViews)
{
    QStringList lines;
    // The message handler is a plain function pointer and its lambda can't capture, so the list is
    // reached through a static pointer.
    static QStringList* sink = nullptr;
    sink = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { sink->append(message); });
    std::unique_ptr<platform::ViewController> page(
        platform::ClassRegistry::shared().create(QStringLiteral("ZRRarUzudOvoSpecialPhotosViewController")));
    ASSERT_TRUE(qobject_cast<ZRRarUzudOvoSpecialPhotosViewController*>(page.get()));
    // Asking for the view is what builds it and writes the log lines, so the handler must be in
    // place before this call.
    QWidget* root = page->view();
    // Put back before the checks, so later messages can't be written to a list that ends with this
    // test.
    qInstallMessageHandler(previous);

    // Direct children only: the view inside the red one would otherwise be found too, and last()
    // could return it.
    const QList<QWidget*> views = root->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(views.isEmpty());
    QWidget* red = views.last();
    EXPECT_EQ(red->geometry(), QRect(100, 20, 200, 200));
    const QList<QWidget*> inner = red->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(inner.size(), 1);
    // A child is placed at its own position less the parent's bounds origin: 0 - (-30) = 30 on
    // both axes. Moving the bounds shifts the content, not the red view itself, which stays at
    // (100, 20).
    EXPECT_EQ(inner[0]->geometry(), QRect(30, 30, 100, 100)) << "(0, 0) in bounds that start at (-30, -30)";
    EXPECT_TRUE(lines.contains(
        QStringLiteral("view1 frame:{{100, 20}, {200, 200}}========view1 bounds:{{-30, -30}, {200, 200}}")));
    // The log gives the inner view's frame in its parent's coordinates, so it reads {0, 0}
    // although the widget sits at (30, 30).
    EXPECT_TRUE(
        lines.contains(QStringLiteral("view2 frame:{{0, 0}, {100, 100}}========view2 bounds:{{0, 0}, {100, 100}}")));
}
