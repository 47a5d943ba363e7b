/*
 * Drives the settings pages loaded from two storyboards and checks their rows, the pages those
 * rows lead to and the query of the about address. The fixture pushes a page onto a navigation
 * window, and the tests select rows by calling the page's table handler directly. Results are read
 * from the top of the navigation stack or from alerts found under the window. Login state lives in
 * the shared ZRAppData, so the sharing test selects the row first and sets the login fields
 * afterwards.
 */
#include "base/ZRAppConfig.h"
#include "features/account/ZRLoginViewController.h"
#include "features/account/ZRPellowmarchSettingViewController.h"
#include "features/account/ZRQuenlowenSettingViewController.h"
#include "features/account/ZRSettingListTableViewCell.h"
#include "features/account/ZRThreeGTableViewCell.h"
#include "features/home/ZRShareFriendViewController.h"
#include "features/home/ZRSuggestViewController.h"
#include "platform/AlertView.h"
#include "platform/Storyboard.h"
#include "tests/features/FeatureStandIn.h"

#include <QUrlQuery>

namespace {

class Settings : public ::testing::Test {
protected:
    // Returns null and pushes nothing when no storyboard comes back or its initial controller is
    // not a ZRSettingViewController.
    ZRSettingViewController* open(const QString& storyboard)
    {
        auto board = platform::Storyboard::storyboardWithName(storyboard);
        auto* page =
            board ? qobject_cast<ZRSettingViewController*>(board->instantiateInitialViewController()) : nullptr;
        if (page)
            window.push(page);
        return page;
    }
    // Searches the whole object tree below the window, so an alert stays in the list until it is
    // deleted or moved elsewhere.
    QList<platform::AlertView*> alerts() const { return window.window.findChildren<platform::AlertView*>(); }

    featuretest::StandInServers servers;
    featuretest::NavigationWindow window;
};

// An empty result stands for a cell of another class as well as for an empty title.
QString rowTitle(ZRSettingViewController* page, int row)
{
    auto* cell = qobject_cast<ZRSettingListTableViewCell*>(page->tableView()->cellForRowAtIndexPath({0, row}));
    return cell ? cell->title()->text() : QString();
}

} // namespace

TEST(ZRSettingViewController, TheAboutAddressCarriesTheEditionsQueryInOrder)
{
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    for (const auto edition : {ZRSettingViewController::Edition::City, ZRSettingViewController::Edition::ProductLine}) {
        const QString address = ZRSettingViewController::aboutAddress(edition);
        const bool city = edition == ZRSettingViewController::Edition::City;
        EXPECT_TRUE(address.startsWith(config.aboutPageServer() + "/civra-wap/about/index.jsp?"))
            << address.toStdString();
        EXPECT_TRUE(config.aboutPageServer().endsWith(":50000"));
        // Takes everything after the first question mark, so a second one would stay in the query
        // and fail the comparison.
        const QString query = address.section(QLatin1Char('?'), 1);
        // The query is compared as one string, so parameter order and letter case count, and the
        // Chinese text must be unencoded. City expects "iOS7.0以上" and the configured city name;
        // ProductLine expects "IOS7.0以上" and the fixed name 澄州. The multi-argument arg() fills the
        // markers in one pass, so a value containing a percent sign cannot disturb the others.
        EXPECT_EQ(query,
                  QStringLiteral("osType=2&versNo=%1&supportSystem=%2&versType=%3&cityCode=%4&cityName=%5")
                      .arg(config.versionCode(), city ? "iOS7.0以上" : "IOS7.0以上", config.clientType(),
                           config.cityCode(), city ? config.cityName() : QStringLiteral("澄州")));
    }
}

TEST_F(Settings, TheCityPageHasFourRowsAndAnInertSwitch)
{
    ZRSettingViewController* page = open("ZRQuenlowenSetting");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 4);
    EXPECT_EQ(rowTitle(page, 0), "意见反馈");
    EXPECT_EQ(rowTitle(page, 2), "关于");
    auto* threeG = qobject_cast<ZRThreeGTableViewCell*>(page->tableView()->cellForRowAtIndexPath({0, 3}));
    ASSERT_NE(threeG, nullptr);
    // The starting state is read, not assumed; the first click must flip it and the second must
    // bring it back.
    const bool initial = threeG->switchButton()->isSelected();
    threeG->switchButton()->click();
    EXPECT_NE(threeG->switchButton()->isSelected(), initial);
    threeG->switchButton()->click();
    EXPECT_EQ(threeG->switchButton()->isSelected(), initial);
    // Selecting the switch's row must push nothing, so the settings page stays on top.
    page->didSelectRowAtIndexPath(page->tableView(), {0, 3});
    EXPECT_EQ(window.top(), page);
    testsupport::saveWidgetPicture(page->view(), "settings-city");

    page->didSelectRowAtIndexPath(page->tableView(), {0, 0});
    EXPECT_NE(qobject_cast<ZRSuggestViewController*>(window.top()), nullptr);
    // Popped without animation so that the settings page is on top again before the next row is
    // selected.
    window.navigation->popViewControllerAnimated(false);

    page->didSelectRowAtIndexPath(page->tableView(), {0, 2});
    // Stops here if nothing was pushed, because the checks below would otherwise examine the
    // settings page itself.
    ASSERT_NE(window.top(), page);
    // Class and address are looked up by name through the meta-object, so the test needs no typed
    // pointer to the web page.
    EXPECT_EQ(QString(window.top()->metaObject()->className()), "ZRAboutWebViewController");
    EXPECT_EQ(window.top()->title(), "关于");
    EXPECT_EQ(window.top()->property("webPageURLString").toString(),
              ZRSettingViewController::aboutAddress(ZRSettingViewController::Edition::City));
}

TEST_F(Settings, SharingAsksForALoginThenOpensTheShareFriendPage)
{
    ZRSettingViewController* page = open("ZRPellowmarchSetting");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 3);
    page->didSelectRowAtIndexPath(page->tableView(), {0, 1});
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts().at(0)->title(), "提示");
    EXPECT_EQ(alerts().at(0)->message(), "为了给您提供分享信息,请先登录帐号");
    // Button 0 declines: the alert closes and the settings page must still be on top.
    alerts().at(0)->dismissWithClickedButtonIndex(0);
    testsupport::processEvents();
    EXPECT_EQ(window.top(), page);

    // With the login flag and a mobile in place, the same row opens the share page.
    ZRAppData::shareInstance().isLogin = true;
    ZRAppData::shareInstance().userInfo->mobile = "13900000001";
    page->didSelectRowAtIndexPath(page->tableView(), {0, 1});
    EXPECT_NE(qobject_cast<ZRShareFriendViewController*>(window.top()), nullptr);
}

TEST_F(Settings, TheLoginAlertsConfirmOpensTheLoginPage)
{
    ZRSettingViewController* page = open("ZRPellowmarchSetting");
    page->didSelectRowAtIndexPath(page->tableView(), {0, 1});
    ASSERT_EQ(alerts().size(), 1);
    // Button 1 confirms; the login page must then cover the settings page.
    alerts().at(0)->dismissWithClickedButtonIndex(1);
    testsupport::processEvents();
    EXPECT_NE(window.top(), page);
    EXPECT_NE(qobject_cast<ZRLoginViewController*>(window.top()), nullptr);
}
