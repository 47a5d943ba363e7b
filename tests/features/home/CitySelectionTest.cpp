#include "base/GWLoadingView.h"
#include "features/home/ZRCitySearchIndex.h"
#include "features/home/ZRCitySelectViewController.h"
#include "platform/KeyboardNotifier.h"
#include "features/home/ZRCitySelectViewDelegate.h"
#include "platform/Button.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "platform/UserDefaults.h"
#include "platform/ViewTag.h"
#include "tests/features/FeatureStandIn.h"

#include <QLabel>

namespace {

ZRCityInfo city(const QString& name, const QString& quanPin, const QString& jianPin, const QString& code = {})
{
    ZRCityInfo c;
    c.cityName = name;
    c.cityQuanPin = quanPin;
    c.cityJianPin = jianPin;
    c.cityCode = code;
    return c;
}

ZRProvinceInfo province(const QString& name, const QList<ZRCityInfo>& cities)
{
    ZRProvinceInfo p;
    p.provinceName = name;
    p.cityList = cities;
    return p;
}

// Three cities share the pinyin fuzhou, but only two have the initials fz, so "fuzhou" must find
// three and "FZ" two. Results are expected in the order of the provinces.
QList<ZRProvinceInfo> sampleProvinces()
{
    return {
        province("澄州", {city("南泾", "nanjing", "nj"), city("溯洲", "suzhou", "sz")}),
        province("滨海", {city("尚海", "shanghai", "sh"), city("邵星", "shaoxing", "sx")}),
        // 宁湾 has no pinyin: only it is left out of the search, 珑岩 after it is found.
        province("岚江", {city("桴州", "fuzhou", "fz", "990500"), city("宁湾", "", ""), city("珑岩", "longyan", "ly")}),
        province("柘原", {city("芙洲", "fuzhou", "fz", "990600")}),
        province("渝陵", {city("浮洲", "fuzhou", "")}),
    };
}

struct SearchCase {
    const char* text;
    QStringList found;
};

class RecordingDelegate : public ZRCitySelectViewDelegate {
public:
    // Keeps a copy of each city, so a test can check both how often the page reported a choice and
    // which record it sent.
    void selectCity(const ZRCityInfo& city) override { chosen << city; }
    QList<ZRCityInfo> chosen;
};

QString rowText(platform::TableView* table, int section, int row)
{
    // Scrolled into view first, since a table holds cells only for rows near the visible part. A
    // missing cell or label reads as an empty string, which then fails the caller's comparison.
    table->scrollToRowAtIndexPath({section, row}, platform::TableView::ScrollPosition::Top, false);
    platform::TableViewCell* cell = table->cellForRowAtIndexPath({section, row});
    if (!cell)
        return {};
    auto* label = qobject_cast<QLabel*>(
        platform::ViewTag::viewWithTag(cell->contentView(), ZRCitySelectViewController::CityLabelTag));
    return label ? label->text() : QString();
}

int totalRows(platform::TableView* table)
{
    // Summed over the sections, so 0 means an empty list whether the table has no sections or one
    // section without rows.
    int rows = 0;
    for (int s = 0; s < table->numberOfSections(); ++s)
        rows += table->numberOfRowsInSection(s);
    return rows;
}

platform::Button* panelButtonTagged(ZRCitySelectViewController* page, int tag)
{
    // Tags count from 1000: the letters A to Z are 1000 to 1025 and "全部" is 1026. The result is
    // null while the panel is closed or when the tag belongs to something other than a button.
    return qobject_cast<platform::Button*>(platform::ViewTag::viewWithTag(page->letterPanel(), tag));
}

} // namespace

TEST(ZRCitySearchIndex, FindsByNamePinyinAndInitialsIgnoringCaseAndAccents)
{
    ZRCitySearchIndex index;
    index.build(sampleProvinces());
    const QList<SearchCase> cases = {
        {"sh", {"尚海", "邵星"}},
        {"SH", {"尚海", "邵星"}},
        {"Sha", {"尚海", "邵星"}},
        {"shà", {"尚海", "邵星"}},
        {"shang", {"尚海"}},
        {"南", {"南泾"}},
        {"nj", {"南泾"}},
        {"fuzhou", {"桴州", "芙洲", "浮洲"}},
        {"FZ", {"桴州", "芙洲"}},
        {"ly", {"珑岩"}},
        {"l", {"珑岩"}},
        {"宁", {}},
        {"zz", {}},
    };
    // The texts are UTF-8 bytes and need fromUtf8, or the accented and Chinese cases would not
    // match. The found names are compared as lists, so their order counts too.
    for (const SearchCase& c : cases)
        EXPECT_EQ(index.search(QString::fromUtf8(c.text)), c.found) << c.text;

    // The city without pinyin is still known by name (the grouped list shows it).
    ASSERT_NE(index.cityNamed("宁湾"), nullptr);
    // 桴州 has the same pinyin and initials but the code 990500, so this shows that the lookup goes
    // by the exact name.
    EXPECT_EQ(index.cityNamed("芙洲")->cityCode, "990600");
    EXPECT_EQ(index.cityNamed("岚城"), nullptr);
    index.clear();
    EXPECT_TRUE(index.search("sh").isEmpty());
}

class CitySelection : public ::testing::Test {
protected:
    void SetUp() override { ZRAppData::shareInstance().provinceInfo.clear(); }
    void TearDown() override
    {
        // One test stores a screen size here. Removing it in TearDown also covers a test that
        // stops early at a failed ASSERT, so the size cannot reach later tests.
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("platform/screenSize"));
        ZRAppData::shareInstance().provinceInfo.clear();
    }

    ZRCitySelectViewController* open()
    {
        auto* page = new ZRCitySelectViewController;
        page->setDelegate(&delegate);
        page->setHidesBottomBarWhenPushed(true);
        window.push(page);
        return page;
    }

    // Declared before the window, so the servers are up before a page can be pushed and are torn
    // down after the window.
    featuretest::StandInServers servers;
    featuretest::NavigationWindow window;
    RecordingDelegate delegate;
};

TEST_F(CitySelection, ListsTheProvincesCitiesAndSearchesAsTheUserTypes)
{
    ZRCitySelectViewController* page = open();
    EXPECT_EQ(page->title(), "选择城市");
    platform::TableView* table = page->tableView();
    ASSERT_TRUE(testsupport::waitUntil([&] { return table->numberOfSections() == 5; }));
    EXPECT_EQ(ZRAppData::shareInstance().provinceInfo.size(), 5);
    EXPECT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(table->numberOfRowsInSection(2), 4);
    // The row label starts with a space that the names in searchResults() do not have.
    EXPECT_EQ(rowText(table, 0, 0), " 栖川");
    EXPECT_EQ(rowText(table, 2, 2), " 宁湾");
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 45);
    testsupport::saveWidgetPicture(page->view(), "city-selection");

    // Setting the text is enough to start the search. The served list is not sampleProvinces():
    // here 浮洲 is found by its initials as well.
    page->searchField()->setText("FZ");
    EXPECT_TRUE(page->isSearching());
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(page->searchResults(), (QStringList{"桴州", "芙洲", "浮洲"}));
    table->selectRowAtIndexPath({0, 1});
    // Selecting a row from code does not report it, so the delegate method is called by hand. The
    // count of 1 below would be 2 if the selection had reported it as well.
    page->didSelectRowAtIndexPath(table, {0, 1});
    ASSERT_EQ(delegate.chosen.size(), 1);
    EXPECT_EQ(delegate.chosen.at(0).cityCode, "991000");
    EXPECT_EQ(window.top(), page); // the delegate closes the page, not the page itself

    page->searchField()->setText("xyz");
    EXPECT_EQ(totalRows(table), 0);
    // There is no row 0 in an empty result, so the page must ignore the path and not read past its
    // list. The count of choices stays at 1.
    page->didSelectRowAtIndexPath(table, {0, 0});
    EXPECT_EQ(delegate.chosen.size(), 1);

    page->searchField()->clear();
    EXPECT_FALSE(page->isSearching());
    EXPECT_EQ(table->numberOfSections(), 5);
    // With the search cleared, the same kind of path points into the grouped list again: section
    // 2, row 2 is 宁湾, as read above.
    page->didSelectRowAtIndexPath(table, {2, 2});
    ASSERT_EQ(delegate.chosen.size(), 2);
    EXPECT_EQ(delegate.chosen.at(1).cityName, "宁湾");
}

TEST_F(CitySelection, TheLetterPanelListsCitiesByLetterAndClosesBackToTheFullList)
{
    ZRCitySelectViewController* page = open();
    platform::TableView* table = page->tableView();
    ASSERT_TRUE(testsupport::waitUntil([&] { return table->numberOfSections() == 5; }));

    page->panelButton()->click();
    ASSERT_TRUE(page->isPanelOpen());
    EXPECT_EQ(page->panelButton()->title(), "取消");
    // Side (375 - 70) / 5 = 61, five to a row, "全部" and "Z" one row below the fifth.
    EXPECT_EQ(panelButtonTagged(page, 1000)->geometry(), QRect(19, 10, 61, 61));
    // Columns and rows step by 61 + 8 = 69 from (19, 10). Tag 1006 is index 6, so row 1 and column
    // 1: x = 19 + 69 = 88, y = 10 + 69 = 79.
    EXPECT_EQ(panelButtonTagged(page, 1006)->geometry(), QRect(88, 79, 61, 61));
    EXPECT_EQ(panelButtonTagged(page, 1024)->geometry(), QRect(295, 286, 61, 61));
    EXPECT_EQ(panelButtonTagged(page, 1025)->geometry(), QRect(295, 355, 61, 61));
    // "全部" takes the first four columns of the last row, 4 × 61 + 3 × 8 = 268 wide, which pushes
    // "Z" to the fifth column at 19 + 4 × 69 = 295.
    EXPECT_EQ(panelButtonTagged(page, 1026)->geometry(), QRect(19, 355, 268, 61));
    EXPECT_EQ(panelButtonTagged(page, 1025)->title(), "Z");
    EXPECT_EQ(panelButtonTagged(page, 1026)->title(), "全部");

    panelButtonTagged(page, 1000 + 13)->click(); // "N"
    EXPECT_FALSE(page->isPanelOpen());
    // The panel is gone once a letter is chosen, so panelButtonTagged() works again only after the
    // panel button has reopened it.
    EXPECT_EQ(page->letterPanel(), nullptr);
    EXPECT_EQ(page->panelButton()->title(), "A-Z");
    EXPECT_EQ(page->searchResults(), (QStringList{"宁川", "宁湾", "南汀"}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);

    page->panelButton()->click();
    panelButtonTagged(page, 1026)->click();
    EXPECT_FALSE(page->isSearching());
    EXPECT_EQ(table->numberOfSections(), 5);

    page->panelButton()->click();
    page->panelButton()->click(); // "取消"
    EXPECT_FALSE(page->isPanelOpen());
    EXPECT_FALSE(page->isSearching());
    EXPECT_EQ(table->numberOfSections(), 5);
}

TEST_F(CitySelection, WhileSearchingTheListKeepsItsFrameAndScrollsItsRowsAboveTheKeyboard)
{
    ZRCitySelectViewController* page = open();
    platform::TableView* table = page->tableView();
    ASSERT_TRUE(testsupport::waitUntil([&] { return table->numberOfSections() == 5; }));
    const QRect full = table->geometry();

    ASSERT_TRUE(page->searchField()->becomeFirstResponder());
    ASSERT_TRUE(testsupport::waitUntil([] { return platform::KeyboardNotifier::shared().isKeyboardVisible(); }));
    testsupport::processEvents();
    EXPECT_EQ(table->geometry(), full) << "no empty band where the keyboard would be";
    // The keyboard's height goes into the bottom inset, so the last rows can scroll clear of it
    // while the table keeps its frame.
    EXPECT_EQ(table->contentInset().bottom, platform::KeyboardNotifier::shared().keyboardHeight());

    page->seacrhAction(); // the panel button ends the search's editing
    EXPECT_EQ(table->geometry(), full);
    EXPECT_EQ(table->contentInset().bottom, 0);
}

TEST_F(CitySelection, TheLetterPanelAtThreeHundredTwentyPoints)
{
    // Stored before the page is opened, so that the page lays itself out for this size. The side
    // is then (320 − 70) / 5 = 50 and the step 58: "Z" is at x = 19 + 4 × 58 = 251, y = 10 + 5 ×
    // 58 = 300, and "全部" is 4 × 50 + 24 = 224 wide.
    platform::UserDefaults::standardUserDefaults().setObject(QStringLiteral("320x568"),
                                                             QStringLiteral("platform/screenSize"));
    ZRCitySelectViewController* page = open();
    page->panelButton()->click();
    EXPECT_EQ(panelButtonTagged(page, 1000)->geometry(), QRect(19, 10, 50, 50));
    EXPECT_EQ(panelButtonTagged(page, 1025)->geometry(), QRect(251, 300, 50, 50));
    EXPECT_EQ(panelButtonTagged(page, 1026)->geometry(), QRect(19, 300, 224, 50));
    EXPECT_EQ(page->panelButton()->geometry(), QRect(224, 74, 77, 35));
}

TEST_F(CitySelection, AFailedCityListLeavesTheListEmpty)
{
    // The failing route has to be in place before open(), because the page asks for its cities
    // once it is shown.
    servers.platform.route(QByteArray("GET"), QStringLiteral("/exter.shtml"),
                           [](const standin::HttpRequest&) { return standin::HttpResponse::json("{}", 500); });
    ZRCitySelectViewController* page = open();
    // Two waits, in this order: before the request is out there may be no loading view yet, and
    // the second condition would hold too early.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !servers.requestsTo("/exter.shtml").isEmpty(); }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->view()->findChildren<GWLoadingView*>().isEmpty(); }));
    EXPECT_EQ(totalRows(page->tableView()), 0);
    page->searchField()->setText("n");
    EXPECT_EQ(totalRows(page->tableView()), 0);
}
