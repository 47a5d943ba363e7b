// Photo topics against the photo stand-in: the grid and its search, a topic's photos, and the
// picker that the publish page opens through its storyboard segue.
#include "base/VRTSearchTextFieldAndButtonView.h"
#include "base/ZRAppConfig.h"
#include "features/photos/ZRRarUzudOvoDemoViewController.h"
#include "features/photos/ZRRarUzudOvoPhotoPublishViewController.h"
#include "features/photos/ZRRarUzudOvoSpecialPhotosListViewController.h"
#include "features/photos/ZRRarUzudOvoSpecialSelectViewController.h"
#include "features/photos/ZRSuiShouPaSpecialCollectionViewCell.h"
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

    static QStringList namesOf(const ZRRarUzudOvoPhotoSpecialGrid::Topics& topics)
    {
        QStringList names;
        for (const auto& topic : topics)
            names << topic.subjectName;
        return names;
    }

    featuretest::StandInServers servers;
    standin::PhotoApiStandIn* photos;
    featuretest::NavigationWindow window;
};

} // namespace

TEST_F(PhotoTopicsTest, TheGridListsTheTopicsOfTheTopicCitySearchesAndOpensATopicsPhotos)
{
    auto* page = new ZRRarUzudOvoDemoViewController;
    window.push(page);
    ZRRarUzudOvoPhotoSpecialGrid* grid = page->grid();
    ASSERT_TRUE(grid);
    ASSERT_TRUE(testsupport::waitUntil([&] { return grid->collectionView()->numberOfItemsInSection(0) == 2; }));
    const auto asked = requests(QStringLiteral("2011")).first().query;
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("pageNumber")), QStringLiteral("20"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("currentPage")), QStringLiteral("1"));
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("city_code")), ZRAppConfig::shareInstance().photoTopicCityCode());
    const QStringList all = namesOf(grid->allPhotoSpecialArray());
    EXPECT_EQ(all, (QStringList{"春天在哪里", "老城门"}));

    // Tiles: two a row, 126 high, with the name on the strip.
    const double w = platform::Screen::mainScreen().width();
    EXPECT_EQ(*grid->sizeForItemAtIndexPath(grid->collectionView(), nullptr, {}), QSizeF((w - 36) / 2, 126));
    auto* tile = qobject_cast<ZRSuiShouPaSpecialCollectionViewCell*>(
        grid->collectionView()->cellForItemAtIndexPath(platform::IndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->specialTitleLabel()->text(), QStringLiteral("老城门"));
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
        const qsizetype before = requests(QStringLiteral("2012")).size();
        grid->searchButtonTouched(nullptr, c.word);
        ASSERT_TRUE(testsupport::waitUntil([&] { return requests(QStringLiteral("2012")).size() > before; }));
        ASSERT_TRUE(testsupport::waitUntil([&] { return namesOf(grid->photoSpecialArray()) == c.shown; }));
        const auto query = requests(QStringLiteral("2012")).last().query;
        EXPECT_EQ(query.queryItemValue(QStringLiteral("key_word")), c.word);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("currentPage")), QStringLiteral("1"));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("pageNumber")), QStringLiteral("10"));
    }
    EXPECT_TRUE(featuretest::tipTexts(&window.window).isEmpty());
    platform::TextField* field = grid->searchTextFieldAndButtonView()->searchField();
    field->setText(QString());
    grid->searchTextFieldEditingChanged(field);
    EXPECT_EQ(namesOf(grid->photoSpecialArray()), all);
    EXPECT_EQ(requests(QStringLiteral("2011")).size(), 1);

    // A tap opens the topic's photos, asked for newest first in the user's name.
    grid->didSelectItemAtIndexPath(grid->collectionView(), platform::IndexPath::indexPathForRow(0, 0));
    auto* list = qobject_cast<ZRRarUzudOvoSpecialPhotosListViewController*>(window.top());
    ASSERT_TRUE(list);
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->hasSpecialTableView(); }));
    const auto first = requests(QStringLiteral("2013")).first().query;
    EXPECT_EQ(first.queryItemValue(QStringLiteral("subjectId")), grid->photoSpecialArray().first().id);
    EXPECT_EQ(first.queryItemValue(QStringLiteral("order")), QStringLiteral("pubDate"));
    EXPECT_EQ(first.queryItemValue(QStringLiteral("mobile")), QStringLiteral("unknown"));
    EXPECT_EQ(first.queryItemValue(QStringLiteral("pageNumber")), QStringLiteral("15"));
    const qsizetype shown = list->specialPhotosArray().size();
    ASSERT_GT(shown, 0);
    EXPECT_EQ(list->specialTableView()->numberOfRowsInSection(0), shown);
    for (const auto& photo : list->specialPhotosArray())
        EXPECT_EQ(photo->info().subjectId, first.queryItemValue(QStringLiteral("subjectId")));
    list->loadMoreTriggered();
    ASSERT_TRUE(testsupport::waitUntil([&] { return requests(QStringLiteral("2013")).size() == 2; }));
    EXPECT_EQ(requests(QStringLiteral("2013")).last().query.queryItemValue(QStringLiteral("currentPage")),
              QString::number(int(std::ceil(shown / 15.0)) + 1));
}

TEST_F(PhotoTopicsTest, ThePublishPagesPickerClosesBeforeTheTopicReachesThePage)
{
    const auto storyboard = platform::Storyboard::storyboardWithName(QStringLiteral("RarUzudOvo"));
    ASSERT_TRUE(storyboard);
    auto* publish = qobject_cast<ZRRarUzudOvoPhotoPublishViewController*>(
        storyboard->instantiateViewControllerWithIdentifier(QStringLiteral("RarUzudOvoPhotoPublishViewControllerID")));
    ASSERT_TRUE(publish);
    publish->setImage(QImage(640, 960, QImage::Format_RGB32));
    window.push(publish);
    publish->specialPhotoSelectAction();
    auto* picker = qobject_cast<ZRRarUzudOvoSpecialSelectViewController*>(window.top());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->delegete(), publish);
    ASSERT_TRUE(picker->grid());
    ASSERT_TRUE(testsupport::waitUntil([&] { return picker->grid()->photoSpecialArray().size() == 2; }));

    picker->grid()->didSelectItemAtIndexPath(picker->grid()->collectionView(),
                                             platform::IndexPath::indexPathForRow(1, 0));
    EXPECT_EQ(window.top(), publish);
    EXPECT_EQ(publish->specialName()->text(), QStringLiteral("老城门"));
}
