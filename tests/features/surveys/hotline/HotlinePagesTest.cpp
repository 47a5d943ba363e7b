// The hotline list and search pages over a loopback station: geometry at two widths, the
// offline first load, the star with and without a login (accepted, re-read, refused), the
// search button, and the search table.
#include "base/QNImageExtension.h"
#include "features/surveys/hotline/QNHotlineCell.h"
#include "features/surveys/hotline/QNHotlineSearchController.h"
#include "features/surveys/hotline/QNHotlineTableViewController.h"
#include "features/surveys/hotline/QNHotlineTool.h"
#include "platform/ClassRegistry.h"
#include "platform/ManualClock.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHUD.h"
#include "platform/RefreshHeader.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "tests/features/surveys/hotline/HotlineTestSupport.h"
#include "tests/support/DesktopWithoutHandlers.h"
#include "tests/support/ManualAnimationDriver.h"
#include "tests/support/OpenedURLRecorder.h"
#include "tests/support/TestHelpers.h"

#include <QApplication>

using hotlinetest::HotlineStation;

namespace {

// QImage compares by size and pixels, so a button's picture can be checked against a freshly
// loaded one.
QImage starImage(const QString& name)
{
    return QNImageExtension::imageWithName(name);
}

// Collects names section by section, in row order. A row without a cell still adds a placeholder,
// so a comparison with the expected names fails visibly instead of losing the row.
QStringList rowNames(platform::TableView* table)
{
    QStringList names;
    for (int s = 0; s < table->numberOfSections(); ++s) {
        for (int r = 0; r < table->numberOfRowsInSection(s); ++r) {
            auto* cell = qobject_cast<QNHotlineCell*>(table->cellForRowAtIndexPath({s, r}));
            names << (cell ? cell->nameLabel()->text() : QStringLiteral("(off screen)"));
        }
    }
    return names;
}

} // namespace

class HotlinePages : public HotlineStation {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the pages built later talk to the station it
        // prepares. TearDown runs the other way round and calls the base last.
        HotlineStation::SetUp();
        m_screen = qgetenv("CITYMEDIA_SCREEN_SIZE");
        platform::Clock::setCurrent(&clock);
        window = std::make_unique<platform::Window>();
        navigation = new platform::NavigationController(new platform::ViewController);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        // Pages are destroyed and their pending events handled before the clock is unset, so
        // nothing they do while closing meets a missing manual clock.
        window->setRootViewController(nullptr);
        window.reset();
        testsupport::processEvents();
        platform::Clock::setCurrent(nullptr);
        stationtest::StationFixture::logOut();
        if (m_screen.isNull())
            qunsetenv("CITYMEDIA_SCREEN_SIZE");
        else
            qputenv("CITYMEDIA_SCREEN_SIZE", m_screen);
        HotlineStation::TearDown();
    }
    static void setScreenWidth(int width)
    {
        // A width of 320 gives 320x568; 375, like any other width, gets the height 667.
        qputenv("CITYMEDIA_SCREEN_SIZE", QByteArray::number(width) + (width == 320 ? "x568" : "x667"));
    }
    // The registered list page, pushed, once its first load has ended.
    QNHotlineTableViewController* open()
    {
        auto* page = qobject_cast<QNHotlineTableViewController*>(
            platform::ClassRegistry::shared().create(QStringLiteral("QNHotlineTableViewController")));
        EXPECT_NE(page, nullptr);
        navigation->pushViewController(page, false);
        testsupport::processEvents();
        // The footer becoming a label marks the end of the first load. This also works offline,
        // where the table stays without sections and rows could not serve as the sign.
        EXPECT_TRUE(testsupport::waitUntil([&] { return page->tableView()->tableFooterView()->inherits("QLabel"); }));
        return page;
    }
    // Gives null when the table has no cell for the row or the cell is of another type, so callers
    // assert before using it. After a reload the cell has to be fetched again.
    QNHotlineCell* cell(QNHotlineTableViewController* page, int section, int row)
    {
        return qobject_cast<QNHotlineCell*>(page->tableView()->cellForRowAtIndexPath({section, row}));
    }

    // Lets pushes and pops finish their animations.
    void settle() { animations.advance(600); }

    platform::ManualClock clock;
    testsupport::ManualAnimationDriver animations{clock};
    std::unique_ptr<platform::Window> window;
    platform::NavigationController* navigation = nullptr;

private:
    QByteArray m_screen;
};

TEST_F(HotlinePages, ListGeometryAtTwoWidths)
{
    for (const int width : {320, 375}) {
        setScreenWidth(width);
        QNHotlineTableViewController* page = open();
        EXPECT_EQ(page->title(), QStringLiteral("便民热线"));
        platform::TableView* table = page->tableView();
        ASSERT_EQ(table->numberOfSections(), 4);
        EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 56);
        EXPECT_EQ(table->rectForHeaderInSection(1).height(), 30);
        EXPECT_EQ(table->width(), width);
        QNHotlineCell* first = cell(page, 0, 0);
        ASSERT_NE(first, nullptr);
        // The separator spans 296 of every 320 points, centred. At 320 the inset is (320 - 296) /
        // 2 = 12; at 375 the line is 346.875 wide and the inset 14.0625.
        const double inset = (width - width * 296.0 / 320) / 2;
        EXPECT_EQ(table->separatorInset(), std::make_pair(inset, inset));
        EXPECT_EQ(first->collectBtn()->geometry(), QRect(0, 0, 42, 60));
        EXPECT_EQ(first->nameLabel()->x(), 42);
        // QRect::right() is the last column inside the rectangle, one less than left plus width,
        // hence the + 1. The label's edge lies at 304 for width 320 and at 359 for 375.
        EXPECT_EQ(first->telLabel()->geometry().right() + 1, width - 16);
        auto* header = table->headerViewForSection(0);
        ASSERT_NE(header, nullptr);
        EXPECT_TRUE(testsupport::labelTexts(header).contains(QStringLiteral("紧急求助")));
        EXPECT_EQ(qobject_cast<QLabel*>(table->tableFooterView())->text(), QStringLiteral("已显示全部内容"));
        testsupport::saveWidgetPicture(window.get(), QStringLiteral("hotline-list-%1").arg(width));
        // The page is popped so that the next round builds a new one at the other width.
        navigation->popViewControllerAnimated(false);
        testsupport::processEvents();
    }
    // The search icon stands out from the light navigation bar ("#f8f8f8").
    const QImage icon = starImage(QStringLiteral("common_icon_search")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(icon.isNull());
    // Starts at the lightest value, so an icon without a single nearly opaque pixel fails the
    // check below.
    int darkest = 255;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QColor c = icon.pixelColor(x, y);
            // Faint edge pixels are left out, because their stored colour is not what appears on
            // the bar.
            if (c.alpha() > 200)
                darkest = std::min(darkest, qGray(c.rgb()));
        }
    }
    // The bar's grey is 248, so the darkest pixel must be below 188.
    EXPECT_LT(darkest, 0xf8 - 60);
}

TEST_F(HotlinePages, OfflineFirstLoadShowsTheStoredDirectoryOrNothingWithoutAMessage)
{
    setOnline(false);
    QNHotlineTableViewController* page = open();
    EXPECT_EQ(page->tableView()->numberOfSections(), 0);
    EXPECT_TRUE(testsupport::shownHudTexts().isEmpty());
    // The search button is pressed on an empty directory and must leave the list on top.
    page->rightAction();
    EXPECT_EQ(navigation->topViewController(), page) << "no search over an empty directory";
    EXPECT_TRUE(requestsTo(QStringLiteral("hotline/list")).isEmpty());
}

TEST_F(HotlinePages, StarAsksALoginThenChangesTheFavouriteAndReReads)
{
    QNHotlineTableViewController* page = open();
    QNHotlineCell* police = cell(page, 0, 2);
    ASSERT_NE(police, nullptr);
    ASSERT_EQ(police->hotline()->num_name, QStringLiteral("报警电话"));
    EXPECT_EQ(police->collectBtn()->image(), starImage(QStringLiteral("icon_star_normal")));

    police->collectBtn()->click();
    EXPECT_TRUE(navigation->topViewController()->inherits("ZRLoginViewController")) << "logged out: the login page";
    settle();
    EXPECT_TRUE(requestsTo(QStringLiteral("hotline/collection")).isEmpty());
    // A status of 1 means not marked and 0 means marked, so the value must still be 1 after a tap
    // that only led to the login page.
    EXPECT_EQ(police->hotline()->status.toInt(), 1) << "nothing changed";
    navigation->popToViewController(page, false);
    testsupport::processEvents();

    logIn();
    police = cell(page, 0, 2); // the table reloaded when the page came back
    ASSERT_EQ(police->hotline()->num_name, QStringLiteral("报警电话"));
    police->collectBtn()->click();
    EXPECT_TRUE(testsupport::shownHudTexts().contains(QStringLiteral("正在收藏...")));
    // The entry changes on the tap itself, before the server has answered.
    EXPECT_EQ(police->hotline()->status.toInt(), 0) << "flipped at once";
    // The first list request came from opening the page. The second follows the accepted change,
    // so waiting for it also ensures that the collection request read next has arrived.
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsTo(QStringLiteral("hotline/list")).size() == 2; }));
    const QUrlQuery sent = requestsTo(QStringLiteral("hotline/collection")).first().form();
    // The type sent equals the new status: 0 adds the number to the favourites and 1 removes it.
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("type")), QStringLiteral("0"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("number_id")), QStringLiteral("1"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("user_id")), QStringLiteral("7"));
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return !testsupport::shownHudTexts().contains(QStringLiteral("正在收藏...")); }));
    // HUD timing runs on the manual clock, so the result text appears only after the test moves it
    // on, once the progress text has gone.
    animations.advance(200);
    animations.advance(300);
    EXPECT_TRUE(testsupport::shownHudTexts().contains(QStringLiteral("操作成功")));
    // The re-read directory shows the server's state: a filled star.
    QNHotlineCell* again = cell(page, 0, 2);
    EXPECT_EQ(again->hotline()->status.toInt(), 0);
    EXPECT_EQ(again->collectBtn()->image(), starImage(QStringLiteral("icon_star_sel")));
    animations.advance(1000);

    // Removing it shows the other text and sends type 1.
    again->collectBtn()->click();
    EXPECT_TRUE(testsupport::shownHudTexts().contains(QStringLiteral("正在取消收藏...")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsTo(QStringLiteral("hotline/list")).size() == 3; }));
    EXPECT_EQ(requestsTo(QStringLiteral("hotline/collection")).last().form().queryItemValue(QStringLiteral("type")),
              QStringLiteral("1"));
    EXPECT_TRUE(hotlines->favouritesOf(QStringLiteral("7")).isEmpty());
}

TEST_F(HotlinePages, ANumberWithoutStatusIsNoFavouriteAndNamesShowAsTyped)
{
    QJsonObject bare =
        item(40, QStringLiteral("<b>粗体</b>热线"), QStringLiteral("96000"), QStringLiteral("<i>组</i>"));
    // Without the field the entry has neither 0 nor 1, and the page has to treat it as not marked.
    bare.remove(QStringLiteral("status"));
    answerList({bare});
    logIn();
    QNHotlineTableViewController* page = open();
    QNHotlineCell* row = cell(page, 0, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->collectBtn()->image(), starImage(QStringLiteral("icon_star_normal")));
    // Drawn as the text it is, so its drawn width is the width it was placed at.
    EXPECT_EQ(row->nameLabel()->text(), QStringLiteral("<b>粗体</b>热线"));
    // If the label applied the tags as markup, they would take up no room and its hint would be
    // clearly narrower than the width it was given. The tolerance of 2 allows for rounding.
    EXPECT_NEAR(row->nameLabel()->sizeHint().width(), row->nameLabel()->width(), 2);
    auto* header = page->tableView()->headerViewForSection(0);
    ASSERT_NE(header, nullptr);
    auto* groupLabel = header->findChild<QLabel*>();
    ASSERT_NE(groupLabel, nullptr);
    EXPECT_EQ(groupLabel->text(), QStringLiteral("<i>组</i>"));
    // The same check for the group title, measured against the plain text, tags included, in the
    // label's own font.
    EXPECT_NEAR(groupLabel->sizeHint().width(), QFontMetrics(groupLabel->font()).horizontalAdvance(groupLabel->text()),
                2)
        << "the markup is shown, not applied";

    row->collectBtn()->click();
    EXPECT_TRUE(testsupport::shownHudTexts().contains(QStringLiteral("正在收藏...")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsTo(QStringLiteral("hotline/collection")).size() == 1; }));
    EXPECT_EQ(requestsTo(QStringLiteral("hotline/collection")).first().form().queryItemValue(QStringLiteral("type")),
              QStringLiteral("0"))
        << "adds it; never removes a number the user did not mark";
}

TEST_F(HotlinePages, ADatabaseFailureIsShownAsOne)
{
    // The path leads into a subfolder the test does not create. SQLite creates a missing file but
    // not a missing folder, so opening the database fails.
    QNHotlineTool::setDatabasePath(folder.filePath(QStringLiteral("missing/dulm.sqlite")));
    auto* page = qobject_cast<QNHotlineTableViewController*>(
        platform::ClassRegistry::shared().create(QStringLiteral("QNHotlineTableViewController")));
    ASSERT_NE(page, nullptr);
    // Pushed by hand, because open() would wait for the footer label of an ended load, while the
    // sign awaited here is the message.
    navigation->pushViewController(page, false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !testsupport::shownHudTexts().isEmpty(); }));
    EXPECT_EQ(testsupport::shownHudTexts(), QStringList{QNHotlineTableViewController::DatabaseFailureText});
}

TEST_F(HotlinePages, RefusedStarSaysSoAndKeepsItsFlip)
{
    // The directory offers a number with the id 999, which the station refuses to mark, so the
    // page can show a row whose change fails.
    answerList({item(999, QStringLiteral("未知号码"), QStringLiteral("000"), QStringLiteral("组"))});
    logIn();
    QNHotlineTableViewController* page = open();
    QNHotlineCell* unknown = cell(page, 0, 0);
    ASSERT_NE(unknown, nullptr);
    unknown->collectBtn()->click();
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsTo(QStringLiteral("hotline/collection")).size() == 1; }));
    // The request has reached the station by now; the progress text disappearing shows that the
    // page has handled the answer too.
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return !testsupport::shownHudTexts().contains(QStringLiteral("正在收藏...")); }));
    animations.advance(200);
    animations.advance(300);
    EXPECT_TRUE(testsupport::shownHudTexts().contains(QStringLiteral("操作失败,请检查网络是否可用!")));
    // The status went from 1 to 0 on the tap and is not turned back by the refusal.
    EXPECT_EQ(unknown->hotline()->status.toInt(), 0) << "the flip stays";
    // The one request is the one made by open().
    EXPECT_EQ(requestsTo(QStringLiteral("hotline/list")).size(), 1) << "no re-read after a refusal";
}

TEST_F(HotlinePages, SearchFindsByNameOrNumberOnceAndCounts)
{
    QNHotlineTableViewController* page = open();
    page->rightAction();
    settle();
    auto* search = qobject_cast<QNHotlineSearchController*>(navigation->topViewController());
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->title(), QStringLiteral("搜索"));
    EXPECT_TRUE(search->searchBar()->hasFocus()) << "the keyboard is up at the first opening";
    platform::TableView* table = search->tableView();
    EXPECT_EQ(table->tableHeaderView(), nullptr) << "nothing searched yet";

    struct Case {
        QString key;
        QStringList names;
    };
    // The keys cover part of a number, a name in another letter case, a number listed in two
    // groups, part of a name, and a name containing SQL, which must be stored and found as plain
    // text.
    const QList<Case> cases = {
        {QStringLiteral("11"), {QStringLiteral("报警电话"), QStringLiteral("火警")}},
        {QStringLiteral("AIRPORT"), {QStringLiteral("Airport 大巴"), QStringLiteral("airport 机场问询")}},
        {QStringLiteral("96300"), {QStringLiteral("燃气抢修")}}, // listed in two groups, shown once
        {QStringLiteral("热线"), {QStringLiteral("市民热线")}},
        {QStringLiteral("DROP TABLE"), {QStringLiteral("'); DROP TABLE t_hotlines; --")}},
    };
    for (const Case& c : cases) {
        // Setting the text is enough to start the search; no search button is pressed.
        search->searchBar()->setText(c.key);
        testsupport::processEvents();
        EXPECT_EQ(rowNames(table), c.names) << c.key.toStdString();
        auto* label = table->tableHeaderView()->findChild<QLabel*>(QStringLiteral("resultLabel"));
        ASSERT_NE(label, nullptr);
        // Expected text and shown text both come from resultText(), so this proves the count only.
        // The exact wording and markup are pinned once, for the count 2, after the loop.
        EXPECT_EQ(label->text(), QNHotlineSearchController::resultText(int(c.names.size())));
        EXPECT_FALSE(search->noDataView()->isVisible());
    }
    EXPECT_EQ(QNHotlineSearchController::resultText(2),
              QStringLiteral("<span style=\"white-space: pre\">      共搜索到<span style=\"color: #ff7e00\"> 2 "
                             "</span>个结果</span>"));
    testsupport::saveWidgetPicture(window.get(), QStringLiteral("hotline-search"));

    search->searchBar()->setText(QStringLiteral("没有这个"));
    testsupport::processEvents();
    // No match empties the table and brings up the hint view, which stayed hidden for every key in
    // the cases above.
    EXPECT_TRUE(rowNames(table).isEmpty());
    EXPECT_TRUE(search->noDataView()->isVisible());
    EXPECT_TRUE(testsupport::labelTexts(search->noDataView()).contains(QStringLiteral("亲，再尝试一下其他的关键字吧")));
    testsupport::saveWidgetPicture(window.get(), QStringLiteral("hotline-search-none"));

    // Kept to compare by identity: clearing the keyword empties the rows but must leave this very
    // header in place, along with the hint view from the failed search.
    QWidget* header = table->tableHeaderView();
    search->searchBar()->setText(QString());
    testsupport::processEvents();
    EXPECT_TRUE(rowNames(table).isEmpty());
    EXPECT_EQ(table->tableHeaderView(), header) << "an empty keyword keeps the last header";
    EXPECT_TRUE(search->noDataView()->isVisible());
}

TEST_F(HotlinePages, SearchStarAsksALoginAndSharesTheEntriesWithTheList)
{
    QNHotlineTableViewController* page = open();
    page->rightAction();
    settle();
    auto* search = qobject_cast<QNHotlineSearchController*>(navigation->topViewController());
    ASSERT_NE(search, nullptr);
    search->searchBar()->setText(QStringLiteral("12345"));
    testsupport::processEvents();
    // This cell is used again after the trip to the login page, unlike in the list test, where the
    // table reloads and the cell must be fetched anew.
    auto* row = qobject_cast<QNHotlineCell*>(search->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(row, nullptr);
    row->collectBtn()->click();
    EXPECT_TRUE(navigation->topViewController()->inherits("ZRLoginViewController"));
    settle();
    EXPECT_TRUE(requestsTo(QStringLiteral("hotline/collection")).isEmpty());
    navigation->popToViewController(search, false);
    settle();

    logIn();
    row->collectBtn()->click();
    EXPECT_EQ(row->hotline()->status.toInt(), 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return hotlines->favouritesOf(QStringLiteral("7")).size() == 1; }));
    // The list page holds the same entry and shows its new star when it comes back.
    navigation->popViewControllerAnimated(false);
    settle();
    // Comparing the raw pointers proves that both pages hold one shared entry and not two equal
    // copies. That is why a flip made in the search reaches the list without a re-read.
    EXPECT_EQ(cell(page, 1, 0)->hotline().get(), row->hotline().get());
    EXPECT_EQ(cell(page, 1, 0)->collectBtn()->image(), starImage(QStringLiteral("icon_star_sel")));
}

TEST_F(HotlinePages, SearchGetsTheCurrentDirectoryAtEachOpening)
{
    QNHotlineTableViewController* page = open();
    page->rightAction();
    settle();
    auto* search = qobject_cast<QNHotlineSearchController*>(navigation->topViewController());
    ASSERT_NE(search, nullptr);
    navigation->popViewControllerAnimated(false);
    settle();

    answerList({item(1, QStringLiteral("新号码"), QStringLiteral("555"), QStringLiteral("新组"))});
    // Starts a refresh as a pull on the table would. The directory shrinking to one entry shows
    // that the new answer has replaced the old one.
    platform::RefreshHeader::of(page->tableView())->beginRefreshing();
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->hotlines().size() == 1; }));
    page->rightAction();
    settle();
    // The search page is the same object as before the refresh, so it finds the new number only if
    // the list hands over its current directory at each opening.
    EXPECT_EQ(navigation->topViewController(), search) << "made once";
    search->searchBar()->setText(QStringLiteral("555"));
    testsupport::processEvents();
    EXPECT_EQ(rowNames(search->tableView()), QStringList{QStringLiteral("新号码")});
}

TEST_F(HotlinePages, ATapOnARowDialsItsNumberOrSaysThisMachineCannotDial)
{
    QNHotlineTableViewController* page = open();
    QNHotlineCell* first = cell(page, 0, 0);
    ASSERT_TRUE(first);
    const QString tel = first->telLabel()->text();
    {
        // Lives only inside this block, so its effect on the desktop ends before the recorder
        // below is set up.
        testsupport::DesktopWithoutHandlers nothing;
        testsupport::clickInWindow(first);
        EXPECT_EQ(testsupport::shownHudTexts(), QStringList{QStringLiteral("本机无法拨打电话")});
    }
    // Moves the clock far enough for the first message to go away, as the last check expects no
    // message at all.
    clock.advance(3000);
    testsupport::processEvents();
    testsupport::OpenedURLRecorder dialler({QStringLiteral("tel")});
    testsupport::clickInWindow(first);
    // The address is the tel scheme followed by the number exactly as the row shows it, and one
    // tap opens it once.
    EXPECT_EQ(dialler.urls, QList<QUrl>{QUrl(QStringLiteral("tel:") + tel)});
    EXPECT_TRUE(testsupport::shownHudTexts().isEmpty());
}
