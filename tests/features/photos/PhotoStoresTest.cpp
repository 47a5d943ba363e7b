// The photo list store (refresh, load-more, pages, cancelling), the toggle requests, the shared
// photo objects and the section state's archive, against the photo stand-in.
#include "app/ZRAppCache.h"
#include "features/photos/ZRRarUzudOvoAppData.h"
#include "features/photos/ZRRarUzudOvoOperationStore.h"
#include "features/photos/ZRRarUzudOvoPhotoInfoStore.h"
#include "features/photos/ZRRarUzudOvoRequestFields.h"
#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"
#include "platform/Application.h"
#include "platform/NotificationCenter.h"
#include "tests/features/FeatureStandIn.h"
#include "tests/features/photos/PhotoTestSupport.h"
#include "tools/standin/PhotoApiStandIn.h"

#include <gtest/gtest.h>

namespace {

const QString RecentURL = QStringLiteral("exter.shtml?serviceType=2001");

class PhotoStoresTest : public ::testing::Test {
protected:
    PhotoStoresTest()
        : photos(standin::PhotoApiStandIn::install(servers.platform))
    {
    }

    // The page size stays text, as the params hold it, so a test can pass an empty or non-numeric
    // one.
    std::unique_ptr<ZRRarUzudOvoPhotoInfoStore> recentStore(const QString& pageNumber)
    {
        auto params = std::make_shared<ZRRarUzudOvoPhotoListInterfaceParams>();
        params->pageNumber = pageNumber;
        params->mobile = QStringLiteral("unknown");
        return std::make_unique<ZRRarUzudOvoPhotoInfoStore>(RecentURL, params);
    }

    // Runs one refresh or load-more to its end: true on success.
    bool load(ZRRarUzudOvoPhotoInfoStore& store, bool firstPage)
    {
        // Empty until one of the two handlers runs, so a request that never answers can be told
        // from one that failed.
        std::optional<bool> ok;
        auto done = [&](const GWInterfaceReturnResult&) { ok = true; };
        auto failed = [&](const platform::Error&) { ok = false; };
        if (firstPage)
            store.refreshFirstPageWithCompletionHandler(done, failed);
        else
            store.loadNextPageWithCompletionHandler(done, failed);
        // On a timeout this records a test failure and the function returns false, so a caller's
        // ASSERT_TRUE stops the test there.
        EXPECT_TRUE(testsupport::waitUntil([&] { return ok.has_value(); }));
        return ok.value_or(false);
    }

    // Publishes n photos as the given user through the stand-in.
    void publish(int n, const QString& mobile = QStringLiteral("13911112222"))
    {
        for (int i = 0; i < n; ++i) {
            auto params = std::make_shared<ZRPhotoPublishInterfaceParams>();
            params->filePath = QStringLiteral("upload/photo/new.jpg");
            params->photoText = QStringLiteral("new ") + QString::number(i);
            params->mobile = mobile;
            bool done = false;
            // Both handlers end the wait. A refused publish isn't reported here; it would show in
            // the caller's later list checks.
            ZRCivraFirstTermNetworkEngine::shareInstance().photoPublishWithParams(
                params, [&](const GWInterfaceReturnResult&) { done = true; },
                [&](const platform::Error&) { done = true; });
            // An ASSERT in a helper leaves just the helper: the test goes on, already marked as
            // failed.
            ASSERT_TRUE(testsupport::waitUntil([&] { return done; }));
        }
    }

    // Keeps the list's order, so comparing two results checks the order of the photos as well as
    // which ones are held.
    static QStringList guids(const ZRRarUzudOvoPhotoInfoStore::Photos& list)
    {
        QStringList out;
        for (const auto& photo : list)
            out.append(photo->info().guid);
        return out;
    }

    QList<standin::HttpRequest> requests(const QString& code) const
    {
        return phototest::serviceRequests(servers, code);
    }

    // Must stay declared before photos: members are built in declaration order, and the
    // constructor passes servers.platform to install.
    featuretest::StandInServers servers;
    standin::PhotoApiStandIn* photos;
};

// Goes through photoInfo rather than making an object directly, so two calls with the same number
// name the same photo. Fields other than the guid keep their defaults.
ZRRarUzudOvoSharedPhotoInfo::Pointer samplePhoto(int guid)
{
    ZRRarUzudOvoPhotoInfo record;
    record.guid = QString::number(guid);
    return ZRRarUzudOvoSharedPhotoInfo::photoInfo(record);
}

} // namespace

TEST_F(PhotoStoresTest, RefreshReplacesOnlyWhenPageOneBringsANewPhotoAndLoadMoreAppendsTheNewOnes)
{
    auto store = recentStore(QStringLiteral("15"));
    // One entry per call of the change handler: the number of photos it was given, or nullopt when
    // it was told there is nothing new.
    std::vector<std::optional<int>> told;
    store->setDataChangeHandler([&](const std::optional<ZRRarUzudOvoPhotoInfoStore::Photos>& photos) {
        told.push_back(photos ? std::optional<int>(int(photos->size())) : std::nullopt);
    });

    ASSERT_TRUE(load(*store, true));
    EXPECT_EQ(store->photoInfos().size(), 15);
    // The next page follows from the number held: 15 / 15 + 1 = 2.
    EXPECT_EQ(store->currentPagePageString(), QStringLiteral("2"));
    ASSERT_TRUE(load(*store, false));
    ASSERT_TRUE(load(*store, false));
    EXPECT_EQ(store->photoInfos().size(), 40); // pages of 15, 15 and 10
    const QStringList held = guids(store->photoInfos());
    EXPECT_EQ(held.first(), QStringLiteral("880040")); // newest first
    // A set drops repeats, so equal sizes prove that no guid was appended twice over the three
    // pages.
    EXPECT_EQ(QSet<QString>(held.begin(), held.end()).size(), held.size());
    const auto pages = requests(QStringLiteral("2001"));
    // One request per load. Pages 2 and 3 were worked out from the 15 and then 30 photos held when
    // each load began.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages.at(1).query.queryItemValue(QStringLiteral("currentPage")), QStringLiteral("2"));
    EXPECT_EQ(pages.at(2).query.queryItemValue(QStringLiteral("currentPage")), QStringLiteral("3"));
    EXPECT_EQ(pages.at(2).query.queryItemValue(QStringLiteral("pageNumber")), QStringLiteral("15"));

    // Page 1 brings nothing new: the three pages stay, the handler hears of nothing.
    told.clear();
    ASSERT_TRUE(load(*store, true));
    EXPECT_EQ(guids(store->photoInfos()), held);
    // The handler is still called once, without a list, so a listener can end its loading state
    // although nothing changed.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told.front().has_value());

    // A new photo on page 1: the list becomes exactly page 1.
    publish(1);
    told.clear();
    ASSERT_TRUE(load(*store, true));
    EXPECT_EQ(store->photoInfos().size(), 15);
    EXPECT_EQ(told, (std::vector<std::optional<int>>{15}));
    // The new photo takes the first place and pushes one off the page, so places 1 to 14 are the
    // first 14 of the old list.
    EXPECT_EQ(guids(store->photoInfos()).mid(1), held.mid(0, 14));

    // Five more photos shift page 2 back over five held ones: ten are appended, in answer
    // order, and the handler hears of the whole answer.
    publish(5);
    told.clear();
    const QStringList before = guids(store->photoInfos());
    // The store holds 15, so it asks for page 2. On the server five newer photos and the one
    // published before now precede the old list, so page 2 (places 15 to 29) is held[9] to
    // held[23]. The store already has held[9] to held[13]; the other ten, from held[14] on, are
    // appended.
    ASSERT_TRUE(load(*store, false));
    // 15 is the size of the answer, not the ten appended: a listener can't take this number as the
    // growth of the list.
    EXPECT_EQ(told, (std::vector<std::optional<int>>{15}));
    ASSERT_EQ(store->photoInfos().size(), 25);
    EXPECT_EQ(guids(store->photoInfos()).mid(0, 15), before);
    EXPECT_EQ(guids(store->photoInfos()).mid(15), held.mid(14, 10));
}

TEST_F(PhotoStoresTest, AnEmptyOrRefusedAnswerKeepsTheHeldPhotos)
{
    auto params = std::make_shared<ZRRarUzudOvoPhotoListInterfaceParams>();
    ZRRarUzudOvoPhotoInfoStore empty(QStringLiteral("exter.shtml?serviceType=2013&subjectId=none"), params);
    empty.photosAppendSubPhotos({samplePhoto(1), samplePhoto(2)});
    int told = 0;
    // Weighted so that one sum checks two things: 1 means exactly one call and no photos in it,
    // while a call with photos would add 100.
    empty.setDataChangeHandler([&](const auto& photos) { told += photos ? 100 : 1; });
    // An answer without photos counts as success, so load returns true; only the held list shows
    // that nothing was replaced.
    ASSERT_TRUE(load(empty, true));
    EXPECT_EQ(guids(empty.photoInfos()), (QStringList{"1", "2"}));
    EXPECT_EQ(told, 1);

    ZRRarUzudOvoPhotoInfoStore refused(QStringLiteral("exter.shtml?serviceType=9999"), params);
    refused.photosAppendSubPhotos({samplePhoto(3)});
    platform::Error error;
    bool done = false;
    // Both handlers end the wait, so a wrong success doesn't hang the test; the description check
    // below then tells them apart.
    refused.loadNextPageWithCompletionHandler([&](const auto&) { done = true; },
                                              [&](const platform::Error& e) { error = e, done = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }));
    EXPECT_FALSE(error.description.isEmpty());
    EXPECT_EQ(guids(refused.photoInfos()), (QStringList{"3"}));
}

// Integer division, then one more: 29 held at 15 a page gives 1 + 1 = 2, and 30 gives 3. A size
// that is empty, not a number or below one counts as 10, so 20 held gives page 3 and 9 held gives
// page 1.
TEST_F(PhotoStoresTest, NextPageIsHeldOverPageSizePlusOneWithTenBelowOne)
{
    const struct {
        const char* pageNumber;
        int held;
        const char* page;
    } cases[] = {
        {"15", 0, "1"}, {"15", 15, "2"}, {"15", 29, "2"}, {"15", 30, "3"},
        {"", 20, "3"},  {"0", 20, "3"},  {"-4", 9, "1"},  {"abc", 10, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pageNumber) + " / " + std::to_string(c.held));
        auto store = recentStore(QString::fromLatin1(c.pageNumber));
        ZRRarUzudOvoPhotoInfoStore::Photos list;
        // Different guids, so the number held is c.held whether or not the append drops repeats.
        for (int i = 0; i < c.held; ++i)
            list.append(samplePhoto(7000 + i));
        store->photosAppendSubPhotos(list);
        EXPECT_EQ(store->currentPagePageString(), QString::fromLatin1(c.page));
    }
}

TEST_F(PhotoStoresTest, ARepeatCancelsOnlyItsOwnKindAndACancelledRequestCallsNothing)
{
    auto store = recentStore(QStringLiteral("15"));
    store->photosAppendSubPhotos({samplePhoto(1)});
    QStringList calls;
    // Makes a handler that notes its name. The generic parameter lets the same helper serve as
    // success and as error handler.
    auto done = [&](const char* name) {
        return [&calls, name](const auto&) { calls.append(QString::fromLatin1(name)); };
    };
    store->refreshFirstPageWithCompletionHandler(done("refresh 1"), done("refresh 1 failed"));
    // Sits between the two refreshes on purpose: the second refresh must cancel the first and
    // leave this one running.
    store->loadNextPageWithCompletionHandler(done("more"), done("more failed"));
    store->refreshFirstPageWithCompletionHandler(done("refresh 2"), done("refresh 2 failed"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return calls.size() == 2; })) << calls.join(",").toStdString();
    testsupport::runEventLoop(50); // a late answer of the first refresh would show here
    // The two requests are independent and may answer in either order, so the names are sorted
    // before comparing.
    calls.sort();
    EXPECT_EQ(calls, (QStringList{"more", "refresh 2"}));
}

TEST_F(PhotoStoresTest, TogglesSendTheGuidAsANumberAndCancelOnlyTheirOwnKind)
{
    ZRRarUzudOvoOperationStore store;
    store.setMobile(QStringLiteral("13911112222"));
    ZRRarUzudOvoPhotoInfo record;
    record.guid = QStringLiteral("000880001");
    store.setPhotoInfo(ZRRarUzudOvoSharedPhotoInfo::photoInfo(record));
    const int votes = photos->photo(QStringLiteral("880001")).value("voteCount").toInt();

    QStringList calls;
    store.praiseWithSuccessHandler([&] { calls << "praise 1"; }, [&] { calls << "praise 1 failed"; });
    store.addToCollectionWithSuccessHandler([&] { calls << "collect"; }, [&] { calls << "collect failed"; });
    store.praiseWithSuccessHandler([&] { calls << "praise 2"; }, [&] { calls << "praise 2 failed"; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return calls.size() == 2; })) << calls.join(",").toStdString();
    testsupport::runEventLoop(50);
    calls.sort();
    EXPECT_EQ(calls, (QStringList{"collect", "praise 2"}));
    const auto praised = requests(QStringLiteral("1051"));
    // The cancelled praise may or may not have reached the server before it was dropped, so the
    // number of requests isn't checked, just the last one.
    ASSERT_FALSE(praised.isEmpty());
    EXPECT_EQ(praised.last().query.queryItemValue(QStringLiteral("guid")), QStringLiteral("880001"));
    EXPECT_EQ(praised.last().query.queryItemValue(QStringLiteral("mobile")), QStringLiteral("13911112222"));
    EXPECT_EQ(photos->photo(QStringLiteral("880001")).value("voteCount").toInt(), votes + 1);
    EXPECT_FALSE(store.photoInfo()->isVote()); // the store changes nothing of the photo

    // A guid that is not a number sends no guid; the stand-in refuses, the error handler runs.
    record.guid = QStringLiteral("12ab");
    store.setPhotoInfo(ZRRarUzudOvoSharedPhotoInfo::photoInfo(record));
    bool failed = false;
    store.depraiseWithSuccessHandler([] {}, [&] { failed = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return failed; }));
    EXPECT_FALSE(requests(QStringLiteral("2002")).last().query.hasQueryItem(QStringLiteral("guid")));
}

// The whole text must be a number: "12ab" isn't cut to 12, though spaces around it are allowed.
// 9000000000 needs more than 32 bits and passes; twenty nines don't fit in 64 and give a null
// string.
TEST(PhotoRequestFields, GuidsGoOutAsTheirSixtyFourBitDecimalValue)
{
    const struct {
        const char* guid;
        const char* sent; // nullptr: no field
    } cases[] = {
        {"880021", "880021"}, {"000123", "123"}, {"9000000000", "9000000000"},
        {" 42 ", "42"},       {"-7", "-7"},      {"12ab", nullptr},
        {"", nullptr},        {"1.5", nullptr},  {"99999999999999999999", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guid);
        const QString sent = ZRRarUzudOvoRequestFields::guid(QString::fromLatin1(c.guid));
        if (c.sent)
            EXPECT_EQ(sent, QString::fromLatin1(c.sent));
        else
            EXPECT_TRUE(sent.isNull());
    }
}

TEST(SharedPhotoInfo, OneObjectPerGuidReportsAtOnceAndOnEveryChange)
{
    ZRRarUzudOvoPhotoInfo record;
    record.guid = QStringLiteral("55501");
    record.voteCount = 3;
    const auto first = ZRRarUzudOvoSharedPhotoInfo::photoInfo(record);
    QObject cell;
    QStringList seen;
    // Observing reports the four current values at once, in a fixed order, so a new cell needs no
    // separate first fill.
    first->observe(&cell, [&](const QString& key, const QVariant& value) {
        seen.append(key + QLatin1Char('=') + value.toString());
    });
    EXPECT_EQ(seen, (QStringList{"isVote=false", "voteCount=3", "isCollect=false", "collectCount=0"}));

    // A later answer naming the same photo brings the same object up to date.
    seen.clear();
    record.voteCount = 4;
    record.isVote = true;
    const auto second = ZRRarUzudOvoSharedPhotoInfo::photoInfo(record);
    EXPECT_EQ(second.get(), first.get());
    // Only the fields that differ are told: the collect flag and count came again with the same
    // values and stay silent.
    EXPECT_EQ(seen, (QStringList{"isVote=true", "voteCount=4"}));

    seen.clear();
    // Set through second but heard by the observer registered on first, as both point to one
    // object.
    second->setIsCollect(true);
    second->setCollectCount(1);
    second->setCollectCount(1); // unchanged: not told again
    EXPECT_EQ(seen, (QStringList{"isCollect=true", "collectCount=1"}));
}

TEST(PhotoSectionState, ArchivedAtEachEntryToTheBackgroundReadBackAndGoneAfterAWipe)
{
    ZRAppCache& cache = ZRAppCache::shareInstance();
    {
        ZRRarUzudOvoAppData state;
        // 901 comes twice; the list read back below holds it once, at its first place.
        state.recentPhotosAppendSubPhotos({samplePhoto(901), samplePhoto(902), samplePhoto(901)});
        auto params = std::make_shared<ZRRarUzudOvoPhotoListInterfaceParams>();
        params->pageNumber = QStringLiteral("12");
        params->mobile = QStringLiteral("13911112222");
        auto* hot = ZRRarUzudOvoPhotoInfoStore::createHotPhotoInfoStoreWithIterfaceParams(params);
        hot->photosAppendSubPhotos({samplePhoto(903)});
        state.setHotPhotosInfoStore(hot);
        // The live state answers this notification by archiving itself, so it must still exist
        // when it is posted.
        platform::NotificationCenter::defaultCenter().post(platform::Application::DidEnterBackgroundNotification);
        // Disk work runs in the background; without this wait the read below could come before the
        // archive is written. The block then ends the state, so what is read can come from the
        // cache alone.
        cache.diskCache().waitForPendingWork();
    }
    std::unique_ptr<ZRRarUzudOvoAppData> read(ZRRarUzudOvoAppData::fromCache(cache));
    QStringList recent;
    for (const auto& photo : read->recentPhotosArray())
        recent.append(photo->info().guid);
    EXPECT_EQ(recent, (QStringList{"901", "902"}));
    ASSERT_TRUE(read->hotPhotosInfoStore());
    // The address and params come back along with the photos, so the restored store can go on
    // asking for the same list.
    EXPECT_EQ(read->hotPhotosInfoStore()->interfaceURLString(), ZRRarUzudOvoPhotoInfoStore::HotPhotosURLString);
    EXPECT_EQ(read->hotPhotosInfoStore()->interfaceParams()->pageNumber, QStringLiteral("12"));
    ASSERT_EQ(read->hotPhotosInfoStore()->photoInfos().size(), 1);
    EXPECT_EQ(read->hotPhotosInfoStore()->photoInfos().first()->info().guid, QStringLiteral("903"));

    // A new version empties the cache: the section starts empty.
    cache.clearAllCache();
    cache.diskCache().waitForPendingWork();
    // After the wipe fromCache still gives an object, with an empty list and no hot store, so
    // callers need not handle a missing state.
    std::unique_ptr<ZRRarUzudOvoAppData> wiped(ZRRarUzudOvoAppData::fromCache(cache));
    EXPECT_TRUE(wiped->recentPhotosArray().isEmpty());
    EXPECT_FALSE(wiped->hotPhotosInfoStore());
}
