/*
 * Checks how ZRAppConfig turns a property list into typed settings, detects a new app version and
 * derives the origins allowed to use the web bridge. The fixture writes a dictionary to a
 * temporary file, points the class at it through a static path and loads a config object from
 * there. Version detection also reads and writes the user defaults and takes the current version
 * from the main bundle. All three outlive a config object, so the fixture resets them around each
 * test.
 */
#include "base/ZRAppConfig.h"
#include "platform/Bundle.h"
#include "platform/CredentialStore.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class ZRAppConfigTest : public ::testing::Test {
protected:
    // Clears the stored version and code, so each test starts like a first launch of version 2.3.
    // The version test also calls this by hand between its cases.
    void SetUp() override
    {
        platform::UserDefaults& d = platform::UserDefaults::standardUserDefaults();
        d.removeObjectForKey(ZRAppConfig::VersionCodeDefault);
        d.removeObjectForKey(ZRAppConfig::ShortVersionDefault);
        platform::Bundle::mainBundle().setShortVersionString(QStringLiteral("2.3"));
    }
    void TearDown() override
    {
        // The path is static and would otherwise go on naming a file in the deleted temporary
        // folder.
        ZRAppConfig::setConfigFilePath({});
        platform::Bundle::mainBundle().setShortVersionString({});
    }

    // Writes to the same file name each time, so a second load in one test replaces the first
    // dictionary instead of adding to it.
    ZRAppConfig load(const QVariantMap& dict)
    {
        const QString path = dir.filePath(QStringLiteral("AppConfig.plist"));
        EXPECT_TRUE(platform::PropertyList::writeFile(path, dict));
        return loadFrom(path);
    }
    ZRAppConfig loadFrom(const QString& path)
    {
        // The path has to be set before loadConfigue runs, since that call reads the file.
        ZRAppConfig::setConfigFilePath(path);
        ZRAppConfig config;
        config.loadConfigue();
        return config;
    }
    QTemporaryDir dir;
};

} // namespace

// Covers the conversions of loosely typed entries: a port may be a number or a text of digits, a
// number is accepted where a text is expected, and a list is not. Absent keys give null texts,
// which the checks tell apart from empty ones by using isNull.
TEST_F(ZRAppConfigTest, ReadsKeysAsStoredWithNumbersFromTextAndSecretsIntoTheStore)
{
    const ZRAppConfig c = load({
        {"serverURL", "10.0.0.5"},
        {"serverPort", "8080"},
        {"realTimeServerPort", 9090},
        {"clientType", 3},
        {"channelID", QVariantList{1}},
        {"MD5Key", "md5-secret"},
        {"DESKey", "012345678901234567890123"},
        {"UI",
         QVariantMap{{"globalTintColor", QVariantMap{{"red", 255}, {"green", "0"}, {"blue", 0}, {"alpha", 255}}}}},
        {"Modules",
         QVariantMap{{"mainViewStoryBoard", "Main"},
                     {"mainStoryBoardInitialViewControllerID", "home"},
                     {"mineStoryBoardLoginViewControllerID", "login"}}},
        {"userPlaceholderMobile", "13000000000"},
        {"plateNumberPrefixes", QVariantList{"澄A", 7, "澄D"}},
        {"defaultPlateNumberPrefix", "澄"},
    });
    EXPECT_EQ(c.userPlaceholderMobile(), QStringLiteral("13000000000"));
    EXPECT_TRUE(c.userPlaceholderAvatarURL().isNull());
    EXPECT_EQ(c.plateNumberPrefixes(), (QStringList{"澄A", "澄D"})); // a number is no prefix
    EXPECT_EQ(c.defaultPlateNumberPrefix(), QStringLiteral("澄"));
    EXPECT_EQ(c.serverURL(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(c.serverPort(), 8080);
    EXPECT_EQ(c.realTimeServerPort(), 9090);
    EXPECT_EQ(c.clientType(), QStringLiteral("3")); // a number where a text is expected stays its value
    EXPECT_TRUE(c.channelID().isNull()); // a list is no text
    EXPECT_TRUE(c.menuBaseLine().isNull()); // absent
    EXPECT_EQ(c.UI().globalTintColor(), QColor(255, 0, 0, 255)); // alpha 255 is not scaled
    EXPECT_EQ(c.modules().mainStoryBoard(), QStringLiteral("Main"));
    EXPECT_EQ(c.modules().mainStoryBoardInitialViewControllerID(), QStringLiteral("home"));
    EXPECT_EQ(c.modules().mineStoryBoardLoginViewControllerID(), QStringLiteral("login"));
    EXPECT_TRUE(c.modules().discoveryStoryBoard().isNull());
    EXPECT_EQ(c.MD5Key(), QStringLiteral("md5-secret"));
    // The DES key is read back from the credential store, which shows that loading puts it there.
    EXPECT_EQ(platform::CredentialStore::shared().secret(ZRAppConfig::DESKeySecret),
              QStringLiteral("012345678901234567890123"));
    EXPECT_EQ(c.deploymentTarget(), QStringLiteral("7.0"));
    // No entry in the dictionary supplies this value. It must be upper case and 36 characters
    // long, the length of a UUID written with hyphens.
    EXPECT_EQ(c.IMSI().size(), 36);
    EXPECT_EQ(c.IMSI(), c.IMSI().toUpper());
}

TEST_F(ZRAppConfigTest, MissingOrMalformedFileGivesTheDefaults)
{
    QFile bad(dir.filePath(QStringLiteral("bad.plist")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The key has no value and none of the elements is closed, so the parser has to reject the
    // file. The server address must then stay null, just as with a file that does not exist.
    bad.write("<plist><dict><key>serverURL</key>");
    bad.close();
    for (const QString& path : {dir.filePath(QStringLiteral("missing.plist")), bad.fileName()}) {
        const ZRAppConfig c = loadFrom(path);
        EXPECT_TRUE(c.serverURL().isNull());
        EXPECT_EQ(c.serverPort(), 0);
        EXPECT_EQ(c.UI().globalTintColor().alpha(), 0);
        EXPECT_TRUE(c.modules().mainStoryBoard().isNull());
    }
}

// The number is read up to a second dot and multiplied by ten: "2.3.1" counts as 2.3 and gives 23.
// "2.10" counts as 2.1 and gives 21, so codes do not always rise with the version. A text without
// a leading number gives 0.
TEST(ZRAppConfigVersion, VersionCodeIsTheLeadingNumberTimesTen)
{
    const std::pair<const char*, const char*> cases[] = {
        {"2.3", "23"}, {"10.0", "100"}, {"2.3.1", "23"}, {"2.10", "21"}, {"1.1", "11"}, {"", "0"}, {"x", "0"},
    };
    for (const auto& [version, code] : cases)
        EXPECT_EQ(ZRAppConfig::updateVersionCodeFor(QLatin1String(version)), QLatin1String(code)) << version;
}

// The stored version decides when there is one, so 2.3 to 2.3.1 is new although both have the code
// 23. Without it the stored code is compared: 23 against 24 is new, 24 against 23 is not. With
// neither stored, the launch counts as new.
TEST_F(ZRAppConfigTest, NewVersionRuleComparesWholeVersions)
{
    struct Case {
        const char* storedVersion; // null: none stored
        const char* storedCode; // null: none stored
        const char* current;
        bool expectNew;
        const char* codeAfter;
    };
    const Case cases[] = {
        {nullptr, nullptr, "2.3", true, "23"}, {"2.3", "23", "2.3", false, "23"},  {"2.3", "23", "2.4", true, "24"},
        {"2.4", "24", "2.3", false, "24"}, // a downgrade is no new version; the code is not lowered
        {"2.9", "29", "2.10", true, "21"}, // a code comparison would miss this upgrade
        {"2.3", "23", "2.3.1", true, "23"},    {nullptr, "23", "2.4", true, "24"}, // only the code stored by an earlier
                                                                                   // build
        {nullptr, "24", "2.3", false, "24"},
    };
    platform::UserDefaults& d = platform::UserDefaults::standardUserDefaults();
    for (const Case& c : cases) {
        // Removes what the previous case stored, so that a null entry really means nothing stored.
        // It also sets the bundle version to 2.3, so the case's own version has to be set after
        // it.
        SetUp();
        if (c.storedVersion)
            d.setObject(QString::fromLatin1(c.storedVersion), ZRAppConfig::ShortVersionDefault);
        if (c.storedCode)
            d.setObject(QString::fromLatin1(c.storedCode), ZRAppConfig::VersionCodeDefault);
        platform::Bundle::mainBundle().setShortVersionString(QLatin1String(c.current));
        // Loading an empty dictionary is enough: it compares the versions and stores the result,
        // which the second load below then finds.
        const ZRAppConfig config = load({});
        EXPECT_EQ(config.isNewVersionInstalled(), c.expectNew) << c.current;
        // The code follows the current version when that is new, even downwards from 29 to 21 for
        // 2.10, and stays as it was when it is not new.
        EXPECT_EQ(d.stringForKey(ZRAppConfig::VersionCodeDefault), QLatin1String(c.codeAfter)) << c.current;
        // The next launch of the same version is not new.
        EXPECT_FALSE(load({}).isNewVersionInstalled()) << c.current;
    }
}

// Without a list, the origins are built from the configured hosts: the station gets port 30088 and
// the about server 50000 when no port is given, and host names are turned to lower case. In a
// list, an entry without a scheme gives one http and one https origin, while an entry with a path,
// a number or an empty text is left out.
TEST_F(ZRAppConfigTest, WebBridgeOriginsAreTheServersWithTheirPortsOrTheListGiven)
{
    using platform::WebOrigin;
    // Turns the origins into texts in their given order, so the comparisons below check the order
    // and any duplicates as well as the contents.
    const auto strings = [](const QList<WebOrigin>& origins) {
        QStringList list;
        for (const WebOrigin& origin : origins)
            list << origin.toString();
        return list;
    };
    // The platform, station, camera web and about servers, each with its own port.
    EXPECT_EQ(strings(load({{"serverURL", "10.0.0.5"},
                            {"serverPort", "8080"},
                            {"stationHost", "10.0.0.6"},
                            {"cameraHost", "10.0.0.5"},
                            {"cameraWebPort", "61510"},
                            {"aboutPageHost", "About.Example"}})
                          .webBridgeOrigins()),
              (QStringList{"http://10.0.0.5:8080", "http://10.0.0.6:30088", "http://10.0.0.5:61510",
                           "http://about.example:50000"}));
    // Without an about host the about server is the platform host on its own port.
    EXPECT_TRUE(load({{"serverURL", "10.0.0.5"}, {"serverPort", "80"}})
                    .webBridgeOrigins()
                    .contains(WebOrigin(QStringLiteral("http"), QStringLiteral("10.0.0.5"), 50000)));
    // A list of its own: origins, hosts with and without a port; what is no origin is left out.
    EXPECT_EQ(strings(load({{"webBridgeHosts",
                             QVariantList{"https://pages.example:8443", "news.example", "10.0.0.7:8080", "data:x",
                                          "http://h/path", 7, ""}}})
                          .webBridgeOrigins()),
              (QStringList{"https://pages.example:8443", "http://news.example", "https://news.example",
                           "http://10.0.0.7:8080", "https://10.0.0.7:8080"}));
}
