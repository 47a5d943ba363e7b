#include "services/platformserver/ZRAppData.h"
#include "platform/Application.h"
#include "platform/CredentialStore.h"
#include "platform/KeyedArchiver.h"
#include "platform/NotificationCenter.h"
#include "platform/RecordMapper.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// The shared state is made once per process, so this one test walks through its life.
TEST(ZRAppData, FirstUseBackgroundSaveAndReadingBack)
{
    const QString path = ZRAppData::appDataFilePath();
    QFile::remove(path);
    ZRAppData& state = ZRAppData::shareInstance();
    EXPECT_FALSE(state.isLogin);
    ASSERT_TRUE(state.userInfo.has_value());
    EXPECT_TRUE(state.userInfo->mobile.isEmpty());
    EXPECT_TRUE(state.userCollectNewsList.isEmpty());
    EXPECT_FALSE(state.splashImagesInfo.has_value());
    EXPECT_TRUE(path.endsWith("/collect/AppDataLocal/appDataLocalInfo"));
    EXPECT_FALSE(QFileInfo::exists(path));

    state.isLogin = true;
    state.userInfo->mobile = "13800000001";
    state.userInfo->userName = "张三";
    state.userInfo->password = "pw-9f8e7d";
    ZRNewsInfo news;
    news.id = 11;
    news.isCollect = true;
    state.userCollectNewsList.append(news);
    state.currentCityInfo.cityCode = "990400";
    ZRQueriesCarInfo car;
    car.carNO = "澄D12345";
    ZRCarWZInfo violation;
    violation.illegalTime = "2026-03-01 08:00";
    violation.score = "3";
    violation.amount = 200;
    car.setCarWZInfoList({violation});
    state.queriesCarList = {car};

    // Entering the background writes the whole state; the password stays out of it.
    platform::NotificationCenter::defaultCenter().post(platform::Application::DidEnterBackgroundNotification);
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(fileBytes(path).contains("pw-9f8e7d"));

    const std::optional<ZRAppData> read = ZRAppData::readFromDisk();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->isLogin);
    EXPECT_EQ(read->userInfo->userName, "张三");
    EXPECT_EQ(read->userInfo->password, "pw-9f8e7d"); // from the credential store
    ASSERT_EQ(read->userCollectNewsList.size(), 1);
    EXPECT_TRUE(read->userCollectNewsList[0].isCollect);
    EXPECT_EQ(read->currentCityInfo.cityCode, "990400");
    // A car comes back with its violation records.
    ASSERT_EQ(read->queriesCarList.size(), 1);
    ASSERT_EQ(read->queriesCarList[0].carWZInfoList.size(), 1);
    EXPECT_EQ(read->queriesCarList[0].carNO, "澄D12345");
    EXPECT_EQ(read->queriesCarList[0].carWZInfoList[0].illegalTime, "2026-03-01 08:00");
    EXPECT_EQ(read->queriesCarList[0].carWZInfoList[0].score, "3");
    EXPECT_EQ(read->queriesCarList[0].carWZInfoList[0].amount.toInt(), 200);

    // Quitting saves too; a cleared record removes the stored password.
    state.userInfo.reset();
    state.isLogin = false;
    platform::NotificationCenter::defaultCenter().post(platform::Application::WillTerminateNotification);
    const std::optional<ZRAppData> loggedOut = ZRAppData::readFromDisk();
    ASSERT_TRUE(loggedOut.has_value());
    // A user that was absent when archived reads back as the default empty record.
    ASSERT_TRUE(loggedOut->userInfo.has_value());
    EXPECT_TRUE(loggedOut->userInfo->mobile.isEmpty());
    EXPECT_FALSE(loggedOut->isLogin);
    EXPECT_TRUE(platform::CredentialStore::shared().secret("ZRUserInfo/password/13800000001").isEmpty());

    // A damaged archive reads as no state and is not replaced until the next save.
    const QByteArray good = fileBytes(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(good.left(good.size() - 7));
    file.close();
    EXPECT_FALSE(ZRAppData::readFromDisk().has_value());
    EXPECT_EQ(fileBytes(path), good.left(good.size() - 7));
    EXPECT_TRUE(ZRAppData::saveToDisk());
    EXPECT_TRUE(ZRAppData::readFromDisk().has_value());
}

TEST(ZRAppData, OlderArchivesKeepTheDefaultsOfMissingProperties)
{
    QVariantMap tree{{platform::RecordMapper::ClassKey, "ZRAppData"}, {"isLogin", true}};
    const auto state = platform::RecordMapper::fromArchiveTree<ZRAppData>(tree);
    ASSERT_TRUE(state.has_value());
    EXPECT_TRUE(state->isLogin);
    EXPECT_TRUE(state->userInfo.has_value()); // an empty user record, as a new state has
}

TEST(ZRAppData, SettingTheLocationNotifiesObservers)
{
    QObject context;
    int seen = 0;
    QGeoPositionInfo received;
    platform::NotificationCenter::defaultCenter().addObserver(ZRAppData::CurrentLocationKeyPath, &context,
                                                              [&](const platform::Notification& n) {
                                                                  ++seen;
                                                                  received = n.object.value<QGeoPositionInfo>();
                                                              });
    ZRAppData state;
    const QGeoPositionInfo where(QGeoCoordinate(31.3, 120.6), QDateTime::currentDateTimeUtc());
    state.setCurrentLocation(where);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(received.coordinate(), where.coordinate());

    // The location is archived with the state.
    const auto tree = platform::RecordMapper::archiveTree(QVariant::fromValue(state));
    ASSERT_TRUE(tree.has_value());
    const auto back = platform::RecordMapper::fromArchiveTree<ZRAppData>(*tree);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->currentLocation().coordinate(), where.coordinate());

    // Its archive is the stream form of that tree, byte for byte (the location included).
    state.userCollectNewsList = {ZRNewsInfo{}};
    state.userCollectNewsList[0].id = 7;
    state.userCollectNewsList[0].content = QStringLiteral("内容");
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << *platform::RecordMapper::archiveTree(QVariant::fromValue(state));
    EXPECT_TRUE(platform::KeyedArchiver::archivedData(QVariant::fromValue(state)).endsWith(payload));
}

TEST(ZRAppData, APasswordLeavesTheStoreAsSoonAsItsUserIsReplacedOrCleared)
{
    platform::CredentialStore& store = platform::CredentialStore::shared();
    const auto stored = [&](const char* mobile) {
        return store.secret(QStringLiteral("ZRUserInfo/password/") + QLatin1String(mobile));
    };
    const auto user = [](const char* mobile, const char* password) {
        ZRUserInfo u;
        u.mobile = QLatin1String(mobile);
        u.password = QLatin1String(password);
        return u;
    };
    ZRAppData state;
    state.setUserInfo(user("13800000011", "pw-a"));
    EXPECT_EQ(stored("13800000011"), "pw-a");

    // Another user logs in: the first one's password goes at once.
    state.setUserInfo(user("13800000022", "pw-b"));
    EXPECT_TRUE(stored("13800000011").isNull());
    EXPECT_EQ(stored("13800000022"), "pw-b");

    // The product-line logout keeps the record and so the password.
    state.isLogin = false;
    state.userInfo->isAutoLogin = false;
    EXPECT_EQ(stored("13800000022"), "pw-b");

    // The same user again without a remembered password: the stored one goes.
    state.setUserInfo(user("13800000022", ""));
    EXPECT_TRUE(stored("13800000022").isNull());

    // The city-edition logout clears the record: its password goes at once.
    state.setUserInfo(user("13800000033", "pw-c"));
    state.setUserInfo(std::nullopt);
    EXPECT_TRUE(stored("13800000033").isNull());
    EXPECT_FALSE(state.userInfo.has_value());
}
