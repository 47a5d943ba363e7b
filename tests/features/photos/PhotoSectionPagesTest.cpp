// The photo section from the menu item "NewPhoto": its tabs and take-photo button, the picked
// photo's box, and the recent feed (kept list, paging, search, city) against the photo stand-in.
#include "base/GWLoadingViewManager.h"
#include "base/VRTSearchTextFieldAndButtonView.h"
#include "features/home/ZRAppItemViewControllerConverter.h"
#include "features/home/ZRCitySelectViewController.h"
#include "features/photos/ZRRarUzudOvoAppData.h"
#include "features/photos/ZRRarUzudOvoRecentPhotosViewController.h"
#include "features/photos/ZRRarUzudOvoTabBar.h"
#include "features/photos/ZRRarUzudOvoTabBarViewController.h"
#include "platform/ActionSheet.h"
#include "platform/Button.h"
#include "platform/NotificationCenter.h"
#include "platform/TabBar.h"
#include "platform/TabBarItem.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "services/platformserver/ZRAppItem.h"
#include "services/platformserver/ZRCityInfo.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/features/photos/PhotoTestSupport.h"
#include "tools/standin/PhotoApiStandIn.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

namespace {

class PhotoSectionPagesTest : public ::testing::Test {
protected:
    PhotoSectionPagesTest()
        : photos(standin::PhotoApiStandIn::install(servers.platform))
    {
        ZRRarUzudOvoAppData::shareInstance().recentPhotosRemoveAllPhotos();
    }
    ~PhotoSectionPagesTest() override
    {
        // A test that stops at a failed ASSERT can leave a sheet open, so whatever is still shown
        // is dismissed while the window exists. The cancel index is used so that no source is
        // chosen on the way out.
        for (platform::ActionSheet* sheet : testsupport::shownWidgets<platform::ActionSheet>())
            sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex());
        ZRRarUzudOvoAppData::shareInstance().recentPhotosRemoveAllPhotos();
    }

    // The section as the router makes it for the item, pushed.
    ZRRarUzudOvoTabBarViewController* openSection()
    {
        auto item = std::make_shared<ZRAppItem>();
        item->name = QStringLiteral("随手拍");
        item->menuType = QStringLiteral("native_app");
        item->nativeAppClassName = QStringLiteral("NewPhoto");
        // Filled in by the converter's callback. The wait covers a callback that comes later than
        // the call, and the converter stays in scope until then.
        platform::ViewController* made = nullptr;
        ZRAppItemViewControllerConverter converter;
        converter.convertAppItem(item, [&](platform::ViewController* page) { made = page; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return made != nullptr; }));
        // Null if the router made another kind of page or none. Nothing is pushed then, so callers
        // must check the result before using it.
        auto* section = qobject_cast<ZRRarUzudOvoTabBarViewController*>(made);
        if (section)
            window.push(section);
        return section;
    }

    QList<standin::HttpRequest> requests(const QString& code) const
    {
        return phototest::serviceRequests(servers, code);
    }

    // The order matters: photos is initialised from servers, and window, declared last, is
    // destroyed first, while the servers still exist.
    featuretest::StandInServers servers;
    standin::PhotoApiStandIn* photos;
    featuretest::NavigationWindow window;
};

// Keeps order and repeats, so comparing two results checks the sequence of rows, and a photo
// listed twice can still be found by counting.
QStringList guidsOf(const ZRRarUzudOvoSharedPhotoInfo::Photos& photos)
{
    QStringList guids;
    for (const auto& photo : photos)
        guids << photo->info().guid;
    return guids;
}

} // namespace

TEST_F(PhotoSectionPagesTest, TheMenuItemOpensFiveTabsAndTheMiddleOneOnlyAsksForASource)
{
    ZRRarUzudOvoTabBarViewController* section = openSection();
    ASSERT_TRUE(section);
    EXPECT_EQ(section->title(), QStringLiteral("随手拍"));
    const auto pages = section->viewControllers();
    // The code below indexes tabs and pages by position, so a wrong count must stop the test here.
    ASSERT_EQ(pages.size(), 5);
    QStringList titles;
    for (int i = 0; i < 5; ++i)
        titles << section->tabBar()->buttonAt(i)->text();
    EXPECT_EQ(titles, (QStringList{"最近", "专题", "", "热门", "个人"}));
    EXPECT_TRUE(qobject_cast<ZRRarUzudOvoRecentPhotosViewController*>(pages.at(0)));
    testsupport::saveWidgetPicture(window.window.rootViewController()->view(), QStringLiteral("photo-section"));

    // Leaves the first tab before the centre is clicked, so a refused click can be told from a
    // jump back to the start.
    section->tabBar()->buttonAt(3)->click();
    EXPECT_EQ(section->selectedIndex(), 3);
    section->tabBar()->buttonAt(ZRRarUzudOvoTabBarViewController::CentreIndex)->click();
    EXPECT_EQ(section->selectedIndex(), 3); // refused
    auto sheets = testsupport::shownWidgets<platform::ActionSheet>();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets.first()->title(), ZRRarUzudOvoTabBarViewController::SourceSheetTitle);
    EXPECT_EQ(sheets.first()->buttonTitleAtIndex(0), QStringLiteral("相册"));
    EXPECT_EQ(sheets.first()->buttonTitleAtIndex(1), QStringLiteral("拍照"));
    EXPECT_EQ(sheets.first()->buttonTitleAtIndex(2), QStringLiteral("取消"));
    sheets.first()->dismissWithClickedButtonIndex(2);
    // Events are run so that a picker opened by mistake would have come up before the check.
    testsupport::processEvents();
    EXPECT_FALSE(section->presentedViewController()); // cancel picks nothing

    // The raised button asks the same; the library opens a picker.
    section->centerButton()->click();
    sheets = testsupport::shownWidgets<platform::ActionSheet>();
    // One sheet again, which also shows that the cancelled one is gone.
    ASSERT_EQ(sheets.size(), 1);
    sheets.first()->dismissWithClickedButtonIndex(0);
    testsupport::processEvents();
    EXPECT_TRUE(section->presentedViewController());
    // Closes the picker without animation, so the test doesn't end with a page still presented.
    section->dismissViewController(false);
}

TEST_F(PhotoSectionPagesTest, TheRaisedButtonStaysOverTheTabBarAndTheSourceSheetIsLightAboveItsButtons)
{
    ZRRarUzudOvoTabBarViewController* section = openSection();
    ASSERT_TRUE(section);
    platform::Button* centre = section->centerButton();
    // Visits the four ordinary tabs and returns to the first, because a page's view brought in by
    // a tab change could land on top of the button.
    for (int tab : {3, 0, 4, 1, 0}) {
        section->tabBar()->buttonAt(tab)->click();
        testsupport::processEvents();
        EXPECT_EQ(section->selectedIndex(), tab);
        EXPECT_TRUE(centre->isVisible());
        // childAt() returns the topmost visible widget at a point in the view's coordinates, so
        // getting the button back proves that nothing covers its centre. isVisible() alone would
        // not show that.
        EXPECT_EQ(section->view()->childAt(centre->geometry().center()), centre) << "after tab " << tab;
    }
    EXPECT_LT(centre->y(), section->tabBar()->y()) << "it stands above the bar";
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("photo-section-after-tabs"));

    centre->click();
    const auto sheets = testsupport::shownWidgets<platform::ActionSheet>();
    ASSERT_EQ(sheets.size(), 1);
    testsupport::processEvents();
    // The band's colour is read from a rendered picture, because a palette doesn't tell what is
    // really painted behind the title.
    const QImage shot = window.window.grab().toImage();
    QLabel* title = sheets.first()->findChild<QLabel*>();
    ASSERT_TRUE(title);
    // Samples near the label's left edge, 4 pixels in and halfway down. mapTo() needs the window
    // to be an ancestor of the label, so the sheet has to live inside the window.
    const QPoint inWindow = title->mapTo(&window.window, QPoint(4, title->height() / 2));
    // qGray() runs from 0 for black to 255 for white, so a value above 200 is a light band.
    EXPECT_GT(qGray(shot.pixel(inWindow)), 200) << "the title's band is light, not black";
    EXPECT_GT(qGray(title->palette().color(QPalette::WindowText).rgb()), 100);
    testsupport::saveWidgetPicture(&window.window, QStringLiteral("photo-source-sheet"));
    sheets.first()->dismissWithClickedButtonIndex(sheets.first()->cancelButtonIndex());
}

TEST(PhotoSectionBox, APickedPhotoFitsSixFortyByNineSixtyTurnedToItsOrientation)
{
    const struct {
        QSize picked;
        QSize handed;
    } cases[] = {
        {{3000, 2000}, {960, 640}},
        {{2000, 3000}, {640, 960}},
        {{320, 480}, {640, 960}},
        {{1000, 1000}, {640, 640}},
    };
    // The picture keeps its proportions and is scaled to a box of 960 by 640 if wide or 640 by 960
    // if tall. 3000 by 2000 shrinks by 0.32 to 960 by 640; 320 by 480 is doubled, so small picks
    // are enlarged too; a square stops at the short side, 640.
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.picked.width()).arg(c.picked.height()).toStdString());
        QImage picked(c.picked, QImage::Format_RGB32);
        picked.fill(Qt::darkGreen);
        EXPECT_EQ(ZRRarUzudOvoTabBarViewController::publishingImage(picked).size(), c.handed);
    }
}

TEST_F(PhotoSectionPagesTest, TheFeedShowsTheKeptListAtOnceThenPagesByFifteenWithoutRepeats)
{
    // Twenty kept photos show at once, without the loading overlay; page 1 then replaces them.
    ZRRarUzudOvoSharedPhotoInfo::Photos kept;
    for (int i = 0; i < 20; ++i) {
        ZRRarUzudOvoPhotoInfo info;
        info.guid = QString::number(990000 + i);
        kept << ZRRarUzudOvoSharedPhotoInfo::photoInfo(info);
    }
    ZRRarUzudOvoAppData::shareInstance().recentPhotosAppendSubPhotos(kept);
    auto* feed = new ZRRarUzudOvoRecentPhotosViewController;
    // The push has to fill the table by itself: no events are run here before the rows are
    // counted.
    window.push(feed);
    EXPECT_EQ(feed->tableView()->numberOfRowsInSection(0), 20);
    // Waits for a certain first guid, since the table is already filled and a list that isn't
    // empty would prove nothing.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return !feed->photosArrayInTableView().isEmpty()
            && feed->photosArrayInTableView().first()->info().guid == QStringLiteral("880040");
    }));
    // 15 and not 35: the first page replaces the kept rows, while a later page is added below.
    EXPECT_EQ(feed->tableView()->numberOfRowsInSection(0), 15);
    const auto first = requests(QStringLiteral("2001")).first().query;
    EXPECT_EQ(first.queryItemValue(QStringLiteral("pageNumber")), QStringLiteral("15"));
    EXPECT_EQ(first.queryItemValue(QStringLiteral("action_category")), QStringLiteral("840894"));
    EXPECT_EQ(first.queryItemValue(QStringLiteral("activityId")), QStringLiteral("681"));
    EXPECT_EQ(first.queryItemValue(QStringLiteral("mobile")), QStringLiteral("unknown"));
    // The shared list follows the first page, so a feed opened next would start with these rows
    // and not with the old twenty.
    EXPECT_EQ(guidsOf(ZRRarUzudOvoAppData::shareInstance().recentPhotosArray()),
              guidsOf(feed->photosArrayInTableView()));
    testsupport::saveWidgetPicture(window.window.rootViewController()->view(), QStringLiteral("photo-recent-feed"));

    // A new photo shifts page 2 back by one: the repeat is not listed twice.
    auto params = std::make_shared<ZRPhotoPublishInterfaceParams>();
    params->filePath = QStringLiteral("upload/photo/new.jpg");
    params->mobile = QStringLiteral("13911112222");
    // Set by success and failure alike, so the wait ends in both cases. The row count at the end
    // shows whether the photo got in.
    bool published = false;
    ZRCivraFirstTermNetworkEngine::shareInstance().photoPublishWithParams(
        params, [&](const auto&) { published = true; }, [&](const auto&) { published = true; });
    // Has to be finished before more is loaded. Otherwise page 2 could be cut from the list
    // without the new photo, and there would be no repeat to drop.
    ASSERT_TRUE(testsupport::waitUntil([&] { return published; }));
    feed->loadMoreTriggered();
    ASSERT_TRUE(testsupport::waitUntil([&] { return feed->photosArrayInTableView().size() > 15; }));
    EXPECT_EQ(requests(QStringLiteral("2001")).last().query.queryItemValue(QStringLiteral("currentPage")),
              QStringLiteral("2"));
    const QStringList rows = guidsOf(feed->photosArrayInTableView());
    // Page 2 now covers the former places 15 to 29. Place 15 is already listed, so 14 rows are
    // new: 15 + 14 = 29.
    EXPECT_EQ(rows.size(), 29);
    // A set drops repeats, so equal sizes mean that no guid is listed twice.
    EXPECT_EQ(QSet<QString>(rows.begin(), rows.end()).size(), rows.size());
}

TEST_F(PhotoSectionPagesTest, SearchReplacesTheRowsUntilTheFieldIsEmptied)
{
    auto* feed = new ZRRarUzudOvoRecentPhotosViewController;
    window.push(feed);
    ASSERT_TRUE(testsupport::waitUntil([&] { return feed->photosArrayInTableView().size() == 15; }));
    // Kept to tell the search result from the recent rows, and to check at the end that the same
    // rows return in the same order.
    const QStringList recent = guidsOf(feed->photosArrayInTableView());

    feed->searchButtonTouched(nullptr, QStringLiteral("望山"));
    // The mode switches inside the call, before the answer arrives.
    EXPECT_TRUE(feed->isSearch());
    ASSERT_TRUE(testsupport::waitUntil([&] { return guidsOf(feed->photosArrayInTableView()) != recent; }));
    for (const auto& photo : feed->photosArrayInTableView())
        EXPECT_TRUE(photo->info().desc.contains(QStringLiteral("望山"))
                    || photo->info().locationName.contains(QStringLiteral("望山")));
    EXPECT_EQ(requests(QStringLiteral("2008")).last().query.queryItemValue(QStringLiteral("key_word")),
              QStringLiteral("望山"));
    // Taken before the next search replaces the rows. The later check that it is above 0 matters
    // because the loop above would also pass on an empty result.
    const int found = int(feed->photosArrayInTableView().size());

    // A second keyword replaces the rows; its load-more asks for the second keyword's next page.
    feed->searchButtonTouched(nullptr, QStringLiteral("的"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return feed->photosArrayInTableView().size() == 15; }));
    feed->loadMoreTriggered();
    // 30 rows mean that the second page was added below the first, unlike a new keyword's page,
    // which replaces what was there.
    ASSERT_TRUE(testsupport::waitUntil([&] { return feed->photosArrayInTableView().size() == 30; }));
    const auto more = requests(QStringLiteral("2008")).last().query;
    EXPECT_EQ(more.queryItemValue(QStringLiteral("key_word")), QStringLiteral("的"));
    // Two searches were made, yet the next page is 2 and not 3, since counting starts over with a
    // new keyword.
    EXPECT_EQ(more.queryItemValue(QStringLiteral("currentPage")), QStringLiteral("2"));
    EXPECT_GT(found, 0);

    // Emptying the field shows the recent list again, without a request.
    const auto sent = servers.requestsTo(QStringLiteral("/exter.shtml")).size();
    platform::TextField* field = feed->searchTextFieldAndButtonView()->searchField();
    field->setText(QString());
    // The field is emptied first, because it is the empty field passed to this handler that ends
    // the search.
    feed->searchTextFieldEditingChanged(field);
    EXPECT_FALSE(feed->isSearch());
    EXPECT_EQ(guidsOf(feed->photosArrayInTableView()), recent);
    // Gives a request started by mistake the chance to be sent before the counts are compared.
    testsupport::processEvents();
    EXPECT_EQ(servers.requestsTo(QStringLiteral("/exter.shtml")).size(), sent);
}

TEST_F(PhotoSectionPagesTest, TheCitySelectorShowsWithThePageAndAChoicePostsWeatherThenCity)
{
    // Set before the page is made, so its button starts with a two-character name and the longer
    // one chosen later must widen it.
    ZRAppData::shareInstance().currentCityInfo.cityName = QStringLiteral("栖川");
    auto* feed = new ZRRarUzudOvoRecentPhotosViewController;
    window.push(feed);
    QWidget* selector = feed->citySelectView();
    // The selector hangs on the navigation view and not on the page's own, so covering the page
    // doesn't hide it by itself. It has to be hidden and shown along with the page, as the last
    // checks here require.
    EXPECT_EQ(selector->parentWidget(), window.navigation->view());
    EXPECT_TRUE(selector->isVisible());
    const QRect before = selector->geometry();

    QStringList posted;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    QObject observer;
    // The lambda copies name, because the loop variable is gone by the time a notification is
    // posted. The list is held by reference, so the observer must be removed before the list goes
    // out of scope.
    for (const QString& name : {ZRWeathInfoUpdateNotification, ZRCityChangeNotification})
        center.addObserver(name, &observer, [&posted, name](const platform::Notification&) { posted << name; });
    ZRCityInfo city;
    city.cityCode = QStringLiteral("990400");
    city.cityName = QStringLiteral("临溪市北岭区");
    const int widthBefore = feed->selectCityButton()->width();
    window.push(new platform::ViewController); // the city page, which the choice pops
    feed->selectCity(city);
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.top() == feed; }));
    center.removeObserver(&observer);
    // Comparing the whole list fixes both order and number: one weather post, then one city post.
    EXPECT_EQ(posted, (QStringList{ZRWeathInfoUpdateNotification, ZRCityChangeNotification}));
    EXPECT_EQ(ZRAppData::shareInstance().currentCityInfo.cityCode, QStringLiteral("990400"));
    EXPECT_EQ(feed->selectCityButton()->title(), city.cityName);
    EXPECT_GT(feed->selectCityButton()->width(), widthBefore); // it grows to the left
    // The wider name must not move or resize the selector around the button.
    EXPECT_EQ(selector->geometry(), before);

    window.push(new platform::ViewController);
    EXPECT_FALSE(selector->isVisible());
    window.navigation->popViewControllerAnimated(false);
    testsupport::processEvents();
    EXPECT_TRUE(selector->isVisible());
}

TEST_F(PhotoSectionPagesTest, ACityChosenOnTheCityPageOpenedFromTheFeedReachesTheFeed)
{
    ZRAppData::shareInstance().currentCityInfo.cityName = QStringLiteral("望海");
    auto* feed = new ZRRarUzudOvoRecentPhotosViewController;
    window.push(feed);
    feed->selectCityBtnAction();
    auto* cities = qobject_cast<ZRCitySelectViewController*>(window.top());
    ASSERT_TRUE(cities);
    // With no delegate set, the choice can't come back through one, so the checks below cover the
    // way that works without it.
    EXPECT_EQ(cities->delegate(), nullptr);
    platform::TableView* table = cities->tableView();
    // The provinces are filled in later, and the row has to exist before it can be selected.
    ASSERT_TRUE(testsupport::waitUntil([&] { return table->numberOfSections() > 0; }));
    const std::optional<ZRProvinceInfo> province = cities->getProvinceInfo(0);
    ASSERT_TRUE(province && !province->cityList.isEmpty());
    const ZRCityInfo chosen = province->cityList.first();

    // Section 0 is the first province and row 0 its first city, the one held in chosen.
    cities->didSelectRowAtIndexPath(table, {0, 0});
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.top() == feed; }));
    EXPECT_EQ(ZRAppData::shareInstance().currentCityInfo.cityCode, chosen.cityCode);
    EXPECT_EQ(feed->selectCityButton()->title(), chosen.cityName);
}

TEST(PhotoSectionOwnTabBar, ButtonsShareTheWidthAndTheDelegateHearsTheTabLeftAndTheTabChosen)
{
    struct Listener : RarUzudOvoTabBarDelegate {
        void tabBarSelectedFrom(ZRRarUzudOvoTabBar*, int from, int to) override { moves << qMakePair(from, to); }
        QList<QPair<int, int>> moves;
    } listener;
    ZRRarUzudOvoTabBar bar;
    bar.resize(300, 49);
    // The delegate is set before the buttons are added, or the bar's own first selection would go
    // unheard.
    bar.setDelegate(&listener);
    for (int i = 0; i < 3; ++i)
        bar.addButtonWithImage(QImage(), QImage());
    const auto buttons = bar.buttons();
    // A width of 300 shared by 3 buttons gives 100 each, so the third starts at x = 200. The bar
    // need not be shown for this.
    EXPECT_EQ(buttons.at(2)->geometry(), QRect(200, 0, 100, 49));
    EXPECT_EQ(bar.selectedBtn(), buttons.at(0));
    buttons.at(2)->click();
    buttons.at(1)->click();
    EXPECT_EQ(bar.selectedBtn(), buttons.at(1));
    EXPECT_FALSE(buttons.at(2)->isSelected());
    // The {0, 0} comes before the clicks, from the bar selecting its first button. The clicks then
    // report 0 to 2 and 2 to 1.
    EXPECT_EQ(listener.moves, (QList<QPair<int, int>>{{0, 0}, {0, 2}, {2, 1}}));
}
