// The module shell: its delegate, tab bar, discovery page, placeholders and showcase.
#include "app/QNAppDelegate.h"
#include "app/QNCustomViewController.h"
#include "app/QNDiscoverTableViewController.h"
#include "app/QNHomeTableViewController.h"
#include "app/QNMainAd_listView.h"
#include "app/QNPersonCenterTableViewController.h"
#include "app/QNTabBar.h"
#include "app/QNTabBarButton.h"
#include "app/QNTabBarController.h"
#include "base/QNNavigationController.h"
#include "platform/AnalyticsService.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/CredentialStore.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ObjectRegistry.h"
#include "platform/RemoteCommandCenter.h"
#include "platform/ShareService.h"
#include "platform/TabBar.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

using platform::RemoteControlEvent;

namespace {

// Keeps every report in order, so that a test can compare the whole history and notice a missing
// or doubled one.
struct RecordingTabBarDelegate : QNTabBarDelegate {
    QList<std::pair<int, int>> told;
    void tabBarSelectedButtonFrom(QNTabBar*, int from, int to) override { told.append({from, to}); }
};

// Stand-ins for the coupon strip and the two player widgets of other features.
class ShowcaseCouponStrip : public QWidget {
public:
    // Integer arithmetic: 375 * 3 / 4 is 281, plus 59 makes a strip 340 high.
    ShowcaseCouponStrip() { resize(375, 375 * 3 / 4 + 59); }
};
// Given no size here, so the 375 by 120 expected later has to come from the page.
class ShowcasePlayWidget : public QWidget {};
class ShowcaseSmallBar : public QWidget {
public:
    ShowcaseSmallBar() { resize(375, 44); }
};

// Gives null when the page is not a navigation controller.
platform::NavigationController* navOf(platform::ViewController* page)
{
    return qobject_cast<platform::NavigationController*>(page);
}

} // namespace

TEST(ModuleShell, LaunchBuildsItsWindowAndKeysTheKitsFromItsOwnSettings)
{
    // The settings go into the shared store before the launch call, since the launch is what hands
    // them to the share kit.
    platform::CredentialStore& store = platform::CredentialStore::shared();
    store.setSecret(QNAppDelegate::AppKeySetting, QStringLiteral("0123456789abcdef01234567"));
    store.setSecret(QNAppDelegate::MicroblogRedirectSetting, QStringLiteral("http://sso.example.com/callback"));
    store.setSecret(QNAppDelegate::QQAppIdSetting, QStringLiteral("100424468"));
    store.setSecret(QNAppDelegate::ShareURLSetting, QStringLiteral("http://s.example.com"));

    QNAppDelegate shell;
    ASSERT_TRUE(shell.didFinishLaunchingWithOptions({}));
    platform::ShareService& kit = platform::ShareService::shared();
    EXPECT_EQ(kit.appKey(), QStringLiteral("0123456789abcdef01234567"));
    EXPECT_EQ(kit.microblogRedirectURL(), QStringLiteral("http://sso.example.com/callback"));
    EXPECT_EQ(kit.qqAppId(), QStringLiteral("100424468"));
    // One stored share address serves two targets: this one and the second messenger below.
    EXPECT_EQ(kit.qqUrl(), QStringLiteral("http://s.example.com"));
    EXPECT_EQ(kit.secondMessengerUrl(), QStringLiteral("http://s.example.com"));
    EXPECT_TRUE(kit.qqSupportsWebView());
    EXPECT_TRUE(platform::AnalyticsService::shared().isStarted());
    ASSERT_TRUE(shell.mapManager());
    // Unset settings fall back to the configuration's values.
    EXPECT_FALSE(QNAppDelegate::setting(QNAppDelegate::MapKeySetting).isEmpty());

    ASSERT_TRUE(shell.window());
    EXPECT_TRUE(shell.window()->isVisible());
    auto* tabs = qobject_cast<QNTabBarController*>(shell.window()->rootViewController());
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->selectedIndex(), 0);
    // Lets the queued show and layout events run, so that the picture and the geometry checks
    // below see the finished window.
    testsupport::processEvents();
    testsupport::saveWidgetPicture(shell.window(), QStringLiteral("module-shell"));

    // The shell's own bar lies over the system bar, whose buttons are gone.
    EXPECT_EQ(tabs->customTabBar()->geometry(), tabs->tabBar()->rect());
    for (QAbstractButton* button :
         tabs->tabBar()->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The search stays at direct children, and the shell's own button type is let through; a
        // button of another type found there has to be hidden.
        if (!qobject_cast<QNTabBarButton*>(button)) {
            EXPECT_FALSE(button->isVisible());
        }
    }
    const QStringList titles = {QStringLiteral("发现"), QStringLiteral("首页"), QStringLiteral("我")};
    const QList<platform::ViewController*> pages = tabs->viewControllers();
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(qobject_cast<QNDiscoverTableViewController*>(navOf(pages[0])->topViewController()));
    EXPECT_TRUE(qobject_cast<QNHomeTableViewController*>(navOf(pages[1])->topViewController()));
    EXPECT_TRUE(qobject_cast<QNPersonCenterTableViewController*>(navOf(pages[2])->topViewController()));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tabs->customTabBar()->buttons()[i]->title(), titles[i]);

    // A press on the custom bar selects the tab at once.
    QTest::mousePress(tabs->customTabBar()->buttons()[2], Qt::LeftButton);
    // Checked between press and release on purpose: a bar that selected only on release would
    // still be on tab 0 here.
    EXPECT_EQ(tabs->selectedIndex(), 2);
    QTest::mouseRelease(tabs->customTabBar()->buttons()[2], Qt::LeftButton);
    EXPECT_TRUE(tabs->customTabBar()->buttons()[2]->isSelected());
    EXPECT_FALSE(tabs->customTabBar()->buttons()[0]->isSelected());
}

TEST(ModuleShell, TabBarButtonsShareTheBarEquallyAndTellEveryTap)
{
    // Declared before the bar, so it is destroyed after it and the pointer the bar was given stays
    // valid for the bar's whole life.
    RecordingTabBarDelegate delegate;
    QNTabBar bar;
    // Set before the first button is added, because adding that button already produces a report.
    bar.setDelegate(&delegate);
    bar.resize(320, 49);
    for (const char* title : {"发现", "首页", "我"})
        bar.addTabBarButton(new platform::TabBarItem(QString::fromUtf8(title), {}, {}, &bar));
    // Three additions give a single report: the first button selects itself, from 0 to 0, and the
    // other two leave the selection alone.
    EXPECT_EQ(delegate.told, (QList<std::pair<int, int>>{{0, 0}}));
    ASSERT_EQ(bar.buttons().size(), 3);
    EXPECT_EQ(bar.selectedButton(), bar.buttons()[0]);
    // The inner edges lie at 106.67 and 213.33 and round to 107 and 213. The middle button is
    // therefore 213 - 107 = 106 wide, one pixel less than a share rounded by itself.
    EXPECT_EQ(bar.buttons()[1]->geometry().x(), 107); // 320 / 3
    EXPECT_EQ(bar.buttons()[1]->geometry().width(), 106);
    // QRect::right() is left + width - 1, so 319 is the last pixel of a bar 320 wide and no gap is
    // left by the rounding.
    EXPECT_EQ(bar.buttons()[2]->geometry().right(), 319);

    // A tap on the button already selected is still told, as a second {0, 0}; the delegate cannot
    // take a report to mean that the tab changed.
    bar.buttonOnClick(bar.buttons()[0]);
    bar.buttonOnClick(bar.buttons()[2]);
    EXPECT_EQ(delegate.told, (QList<std::pair<int, int>>{{0, 0}, {0, 0}, {0, 2}}));
    EXPECT_EQ(bar.selectedButton(), bar.buttons()[2]);

    // The image takes the top 60 %, the title the rest; a press shows no highlighted state.
    QNTabBarButton* button = bar.buttons()[1];
    // The middle button's size. 60 % of 49 is 29.4 for the image, which leaves 19.6 for the title,
    // and half of 106 puts the title's centre at 53.
    const QRectF content(0, 0, 106, 49);
    EXPECT_DOUBLE_EQ(button->imageRectForContentRect(content).height(), 29.4);
    EXPECT_DOUBLE_EQ(button->titleRectForContentRect(content).top(), 29.4);
    EXPECT_DOUBLE_EQ(button->titleRectForContentRect(content).height(), 19.6);
    EXPECT_DOUBLE_EQ(button->titleRectForContentRect(content).center().x(), 53);
    // Puts the button in the state a held press gives it, without sending a click.
    button->setDown(true);
    EXPECT_EQ(button->currentState(), platform::ControlState::Normal);
    button->setDown(false);
}

TEST(ModuleShell, RemoteControlIsPassedOnAtTheRemoteCommandCentre)
{
    // The player takes its four subtypes from there (its own tests).
    QList<std::pair<int, int>> forwarded;
    // The connection lives as long as this object. Being declared after the list, it is destroyed
    // first, so the shared command centre cannot call the lambda once the list is gone.
    QObject ctx;
    QObject::connect(&platform::RemoteCommandCenter::shared(),
                     &platform::RemoteCommandCenter::remoteControlEventForwarded, &ctx,
                     [&](const RemoteControlEvent& event) {
                         forwarded.append({event.type, event.subtype});
                     });
    QNAppDelegate shell;
    QNTabBarController tabs;
    // Four events go in, two through the delegate and two through the tab controller. Each of them
    // passes on its RemoteControl event and drops the other, a touch or a motion, although those
    // carry valid playback subtypes.
    shell.remoteControlReceivedWithEvent({RemoteControlEvent::RemoteControl, RemoteControlEvent::NextTrack});
    shell.remoteControlReceivedWithEvent({RemoteControlEvent::Touches, RemoteControlEvent::Play});
    tabs.remoteControlReceivedWithEvent({RemoteControlEvent::RemoteControl, RemoteControlEvent::PreviousTrack});
    tabs.remoteControlReceivedWithEvent({RemoteControlEvent::Motion, RemoteControlEvent::Pause});
    EXPECT_EQ(forwarded,
              (QList<std::pair<int, int>>{{RemoteControlEvent::RemoteControl, RemoteControlEvent::NextTrack},
                                          {RemoteControlEvent::RemoteControl, RemoteControlEvent::PreviousTrack}}));
}

TEST(ModuleShell, DiscoveryButtonsOpenTheFeaturesWithTheirTitles)
{
    auto* discovery = new QNDiscoverTableViewController;
    QNNavigationController nav(discovery);
    nav.view(); // pushed pages load their views, as on screen
    const QList<platform::Button*> buttons = discovery->buttons();
    ASSERT_EQ(buttons.size(), 10);
    EXPECT_EQ(buttons[0]->geometry(), QRect(20, 80, 100, 60));
    // The two corners fit a grid of two columns 160 apart and five rows 90 apart: button 9 is in
    // column 1 and row 4, so 20 + 160 = 180 and 80 + 4 * 90 = 440.
    EXPECT_EQ(buttons[9]->geometry(), QRect(180, 440, 100, 60));
    EXPECT_EQ(buttons[4]->title(), QStringLiteral("旅游"));

    QNDiscoverTableViewController again;
    again.view();
    int same = 0;
    for (int i = 0; i < 10; ++i)
        same += buttons[i]->palette().color(QPalette::Window) == again.buttons()[i]->palette().color(QPalette::Window);
    // Only all ten colours agreeing counts as a failure, because a single button may draw the same
    // colour twice by chance.
    EXPECT_LT(same, 10) << "new random colours for every build";

    // Each case gives the button's index, the title expected on the opened page, and the class
    // asked for. The page's title can differ from the button's: button 4 reads 旅游 and opens 旅游资讯.
    const struct {
        int button;
        const char* title;
        const char* pageClass;
    } cases[] = {
        {4, "旅游资讯", "QNTravelHomeViewController"},
        {1, "爆料社区", "QNCommunityHomeController"}, // no title given: the page's own
        {9, "活动", "QNWebViewController"},
        {0, "便民热线", "QNHotlineTableViewController"},
        {8, "组件", "QNCustomViewController"},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(buttons[c.button], Qt::LeftButton);
        platform::ViewController* top = nav.topViewController();
        ASSERT_NE(top, discovery) << c.title;
        EXPECT_EQ(top->title(), QString::fromUtf8(c.title));
        // Which feature classes are registered depends on the process. A registered class must
        // give the real page; otherwise a substitute page opens that carries the wanted class name
        // in its standsInFor property.
        const bool registered = platform::ClassRegistry::shared().contains(QString::fromUtf8(c.pageClass));
        if (registered)
            EXPECT_STREQ(top->metaObject()->className(), c.pageClass);
        else
            EXPECT_EQ(top->property("standsInFor").toString(), QString::fromUtf8(c.pageClass));
        EXPECT_TRUE(top->hidesBottomBarWhenPushed());
        // Returns to the discovery page without an animation, so that the next case starts there
        // and its check for a new top page means something.
        nav.popViewControllerAnimated(false);
    }
}

TEST(ModuleShell, PlaceholdersShowTheirRowsAndOpenAnEmptyPage)
{
    auto* home = new QNHomeTableViewController;
    platform::NavigationController homeNav(home);
    home->view()->resize(375, 667);
    platform::TableView* table = home->tableView();
    table->reloadData();
    EXPECT_EQ(table->numberOfRowsInSection(0), 20);
    // The cell is asked of the page directly and is not handed to the table, so the test has to
    // delete it itself.
    platform::TableViewCell* row7 = home->cellForRowAtIndexPath(table, platform::IndexPath::indexPathForRow(7, 0));
    EXPECT_EQ(row7->textLabel()->text(), QStringLiteral("text---7"));
    EXPECT_EQ(row7->style(), platform::TableViewCell::Style::Subtitle);
    delete row7;
    // Both items are checked first because the loop below dereferences them.
    ASSERT_TRUE(home->navigationItem()->leftBarButtonItem() && home->navigationItem()->rightBarButtonItem());
    for (platform::BarButtonItem* item :
         {home->navigationItem()->leftBarButtonItem(), home->navigationItem()->rightBarButtonItem()})
        qobject_cast<QAbstractButton*>(item->customView())->click();
    EXPECT_EQ(homeNav.viewControllers().size(), 1) << "the bar items do nothing";
    home->didSelectRowAtIndexPath(table, platform::IndexPath::indexPathForRow(3, 0));
    ASSERT_EQ(homeNav.viewControllers().size(), 2);
    EXPECT_EQ(homeNav.topViewController()->title(), QStringLiteral("新控制器"));

    auto* me = new QNPersonCenterTableViewController;
    platform::NavigationController meNav(me);
    me->view();
    EXPECT_TRUE(testsupport::labelTexts(me->view(), false).contains(QStringLiteral("个人中心")));
    ASSERT_TRUE(me->navigationItem()->rightBarButtonItem());
    EXPECT_EQ(me->navigationItem()->rightBarButtonItem()->title(), QStringLiteral("设置"));
    // The first pair of parentheses fetches the stored callable and the second runs it, as a tap
    // on the item would.
    me->navigationItem()->rightBarButtonItem()->action()();
    EXPECT_EQ(meNav.topViewController()->title(), QStringLiteral("新控制器"));
}

TEST(ModuleShell, ShowcaseStacksTheAdvertsTheCouponStripAndTheWidgets)
{
    {
        // This page has to be built before the registrations below, since the registry is shared
        // and it would otherwise find the strip and the small bar.
        QNCustomViewController bare;
        bare.view();
        EXPECT_EQ(bare.tableView()->numberOfRowsInSection(0), 0) << "no coupon strip registered: no row";
        EXPECT_EQ(bare.smallWidget(), nullptr);
    }
    platform::ObjectRegistry& registry = platform::ObjectRegistry::shared();
    // The page finds these widgets by class name alone, so registering a factory under the
    // feature's name is enough to supply a substitute.
    registry.registerClass(QStringLiteral("QNMainCouponView"), [] { return new ShowcaseCouponStrip; });
    registry.registerClass(QStringLiteral("QNAudioPlayWidget"), [] { return new ShowcasePlayWidget; });
    registry.registerClass(QStringLiteral("QNAudioPlaySmallWidget"), [] { return new ShowcaseSmallBar; });

    QNCustomViewController page;
    page.view()->resize(375, 667);
    // Runs the page through appearing, without animation, as if it had been put on screen; no
    // window is needed.
    page.beginAppearanceTransition(true, false);
    page.endAppearanceTransition();
    platform::TableView* table = page.tableView();
    EXPECT_EQ(table->tableHeaderView(), page.adListView());
    EXPECT_EQ(table->tableFooterView(), page.widget());
    EXPECT_EQ(page.widget()->size(), QSize(375, 120));
    ASSERT_EQ(table->numberOfRowsInSection(0), 1);
    // Compared with the strip's actual height instead of a fixed number, so the row has to follow
    // the strip.
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0)).height(),
                     page.couponView()->height());
    platform::TableViewCell* cell = table->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(cell);
    EXPECT_EQ(page.couponView()->parentWidget(), cell->contentView());
    table->reloadData();
    EXPECT_EQ(page.couponView()->parentWidget(),
              table->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0))->contentView())
        << "the one strip moves into the new cell";

    QWidget* bar = page.smallWidget();
    ASSERT_TRUE(bar);
    // The bar exists from the start but stays unattached until the table has scrolled far enough.
    EXPECT_EQ(bar->parentWidget(), nullptr);
    // The limit is probed from both sides: 45 attaches the bar, while 44, further down, takes it
    // off again. Exactly 44 therefore counts as not yet past.
    table->setContentOffset(QPointF(0, 45));
    EXPECT_EQ(bar->parentWidget(), page.view());
    EXPECT_EQ(bar->geometry(), QRect(0, 64, 375, 44)) << "at the top of the page, below the bars";
    table->setContentOffset(QPointF(0, 60));
    // Scrolling on from 45 to 60 leaves the bar in place, because it is a child of the page's view
    // and does not move with the table's content.
    EXPECT_EQ(bar->y(), 64);
    table->setContentOffset(QPointF(0, 44));
    EXPECT_EQ(bar->parentWidget(), nullptr);
    // The registry outlives this test, and the check above for a page without a strip relies on
    // these names being absent.
    for (const char* name : {"QNMainCouponView", "QNAudioPlayWidget", "QNAudioPlaySmallWidget"})
        registry.unregisterClass(QString::fromLatin1(name));
}
