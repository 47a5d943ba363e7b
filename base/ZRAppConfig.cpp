/*
 * Loads the application's settings from a property list and serves them. One load reads the file,
 * lays the chosen edition's keys over the top-level ones, copies each setting into its member,
 * moves secrets into the credential store and finally works out whether this version is newer than
 * the last one recorded. Secret getters ask the store on each call, so they follow later changes
 * there, while plain settings change only with another load. The path and the edition live outside
 * the instance, so both can be set before the first load.
 */
#include "base/ZRAppConfig.h"

#include "base/BaseLogging.h"
#include "base/ConfigValue.h"
#include "platform/Bundle.h"
#include "platform/CredentialStore.h"
#include "platform/Device.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <QFileInfo>
#include <QUrl>

namespace {

// Returns a reference to a function-local static, so the setter can write through it and the
// string exists from its first use, whatever the order of static initialisation.
QString& configPathOverride()
{
    static QString path;
    return path;
}

QString& editionName()
{
    static QString name;
    return name;
}

} // namespace

// The first call creates and loads the instance, with the path and edition set by then. It is
// never deleted, so references to it and to its UI and modules stay valid until the process ends.
ZRAppConfig& ZRAppConfig::shareInstance()
{
    static ZRAppConfig* config = [] {
        auto* c = new ZRAppConfig;
        c->loadConfigue();
        return c;
    }();
    return *config;
}

QString ZRAppConfig::configFilePath()
{
    if (!configPathOverride().isEmpty())
        return configPathOverride();
    // A variable that is set but empty counts as unset, and the bundled file is used.
    const QString fromEnv = qEnvironmentVariable("CITYMEDIA_CONFIG");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return platform::Bundle::mainBundle().resourcePath() + QStringLiteral("/AppConfig.plist");
}

void ZRAppConfig::setConfigFilePath(const QString& path)
{
    // Only stores the path; an instance that is already loaded keeps its values until
    // loadConfigue() runs again.
    configPathOverride() = path;
}

QString ZRAppConfig::edition()
{
    return editionName();
}

void ZRAppConfig::setEdition(const QString& mainStoryboard)
{
    // The name has to be stored before the reload, because loadConfigue() picks the edition by it.
    editionName() = mainStoryboard;
    shareInstance().loadConfigue();
}

ZRAppConfig::ZRAppConfig() = default;

void ZRAppConfig::loadConfigue()
{
    const QString path = configFilePath();
    platform::Error error;
    QVariantMap dict;
    // On a failure dict stays empty and the load goes on, so a failed reload does not keep the old
    // settings: each one is assigned its default again.
    if (const auto value = platform::PropertyList::readFile(path, &error)) {
        if (value->typeId() == QMetaType::QVariantMap)
            dict = value->toMap();
        else
            qCWarning(lcBase) << "configuration" << path << "is not a dictionary; using defaults";
    } else {
        qCWarning(lcBase).noquote() << "configuration" << path
                                    << "could not be read (" + error.description + "); using defaults";
    }

    const QVariant edition = dict.value(QStringLiteral("Editions")).toMap().value(editionName());
    // Inserting a map replaces values key by key at the top level and does not merge nested maps.
    // An edition holding "cityCode" and "Modules" changes those two, and its "Modules" stands in
    // for the whole top-level one.
    if (!editionName().isEmpty() && edition.typeId() == QMetaType::QVariantMap)
        dict.insert(edition.toMap());

    // Reads dict by reference after the edition has been laid over it, so the lookups below see
    // the edition's values.
    auto text = [&](const char* key) { return ConfigValue::string(dict, QLatin1String(key)); };
    m_serverURL = text("serverURL");
    m_serverPort = ConfigValue::intValue(dict.value(QStringLiteral("serverPort")));
    m_realTimeServerPort = ConfigValue::intValue(dict.value(QStringLiteral("realTimeServerPort")));
    m_clientType = text("clientType");
    m_channelID = text("channelID");
    m_menuBaseLine = text("menuBaseLine");
    m_provinceCode = text("provinceCode");
    m_socialKey = text("socialKey");
    m_messengerAppId = text("messengerAppId");
    m_messengerAppURL = text("messengerAppURL");
    m_secondMessengerAppKey = text("secondMessengerAppKey");
    m_secondMessengerAppURL = text("secondMessengerAppURL");
    m_QQAppId = text("QQAppId");
    m_QQAppKey = text("QQAppKey");
    m_QQAppURL = text("QQAppURL");
    m_shopURL = text("shopURL");
    m_navigationAppScheme = text("navigationAppScheme");
    m_navigationAppDownloadURL = text("navigationAppDownloadURL");
    m_appReturnScheme = text("appReturnScheme");
    m_mapServiceURL = text("mapServiceURL");
    m_userPlaceholderAvatarURL = text("userPlaceholderAvatarURL");
    m_userPlaceholderMobile = text("userPlaceholderMobile");
    m_shareURL = text("shareURL");
    // The load can run more than once on the same instance; without the clear each run would
    // append the prefixes again. Entries that are not texts are dropped.
    m_plateNumberPrefixes.clear();
    for (const QVariant& prefix : dict.value(QStringLiteral("plateNumberPrefixes")).toList()) {
        if (prefix.typeId() == QMetaType::QString)
            m_plateNumberPrefixes.append(prefix.toString());
    }
    m_defaultPlateNumberPrefix = text("defaultPlateNumberPrefix");
    m_socialLoginURL = text("socialLoginURL");
    m_socialPostURL = text("socialPostURL");
    m_photoTopicCityCode = text("photoTopicCityCode");
    m_roadCameraCityCode = text("roadCameraCityCode");
    m_roadSearchCityCode = text("roadSearchCityCode");
    m_appStoreURL = text("appStoreURL");
    m_sceneryShareURL = text("sceneryShareURL");
    m_travelBookingURL = text("travelBookingURL");
    m_invitationPageServer = text("invitationPageServer");
    m_memberPageServer = text("memberPageServer");
    m_billPaymentServer = text("billPaymentServer");
    m_dorvanePageServer = text("dorvanePageServer");
    m_utilitiesPageServer = text("utilitiesPageServer");
    m_defaultDownloadURL = text("defaultDownloadURL");
    m_violationQueryPageURL = text("violationQueryPageURL");
    // The fallback applies only when the key is absent. A port given as 0 stays 0 and does not
    // become the default.
    const auto portOr = [&](const char* key, int fallback) {
        const QVariant value = dict.value(QLatin1String(key));
        return value.isValid() ? ConfigValue::intValue(value) : fallback;
    };
    m_weatherPort = portOr("weatherPort", 8081);
    m_splashPort = portOr("splashPort", 50081);
    m_cameraWebPort = portOr("cameraWebPort", 8081);
    m_newsShareHost = text("newsShareHost");
    m_aboutPageHost = text("aboutPageHost");
    m_aboutPagePort = portOr("aboutPagePort", 50000);
    m_cityCode = text("cityCode");
    m_cityName = text("cityName");
    // Tests for the key and not for an empty text, so an empty name in the file is kept as it is.
    m_regionName = dict.contains(QStringLiteral("regionName")) ? text("regionName") : QStringLiteral("澄州");
    m_newsSharePort = portOr("newsSharePort", 50081);
    m_newsShareApp = dict.contains(QStringLiteral("newsShareApp")) ? text("newsShareApp") : QStringLiteral("messenger");
    // Drops a list set by setWebBridgeOrigins(). The empty optional means "use the default
    // servers", whereas a "webBridgeHosts" key with no usable entry leaves a list of no origins,
    // which allows none.
    m_webBridgeOrigins.reset();
    if (dict.contains(QStringLiteral("webBridgeHosts"))) {
        QList<platform::WebOrigin> origins;
        for (const QVariant& entry : dict.value(QStringLiteral("webBridgeHosts")).toList()) {
            const QString text = entry.typeId() == QMetaType::QString ? entry.toString().trimmed() : QString();
            if (text.contains(QStringLiteral("://"))) {
                origins.append(platform::WebOrigin::fromSerialized(text));
                continue;
            }
            // A host, perhaps with a port: both web schemes.
            const QUrl url(QStringLiteral("http://") + text, QUrl::StrictMode);
            // Takes only a host with an optional port: "host:8080" passes, while "host/app" has
            // the path "/app" and is skipped, as is an entry that was not a text.
            if (text.isEmpty() || !url.isValid() || url.host().isEmpty() || url.path().size() > 0)
                continue;
            // "host:8080" adds two origins, http and https, both on 8080. Without a port
            // QUrl::port() gives -1, which is handed on as "none given".
            origins.append(platform::WebOrigin(QStringLiteral("http"), url.host(), url.port()));
            origins.append(platform::WebOrigin(QStringLiteral("https"), url.host(), url.port()));
        }
        origins.removeIf([](const platform::WebOrigin& origin) { return origin.isOpaque(); });
        m_webBridgeOrigins = origins;
    }
    m_UI.loadFromDictionary(dict.value(QStringLiteral("UI")).toMap());
    m_modules.loadFromDictionary(dict.value(QStringLiteral("Modules")).toMap());

    // Secrets go to the credential store; the file's value, when present, is the setting.
    platform::CredentialStore& store = platform::CredentialStore::shared();
    // Pairs each key of the file with its key in the credential store. A new secret needs a row
    // here as well as its constant and getter.
    const std::pair<const char*, const QString*> secrets[] = {
        {"MD5Key", &MD5KeySecret},
        {"DESKey", &DESKeySecret},
        {"messengerAppSecret", &MessengerAppSecretSecret},
        {"pushAccessId", &PushAccessIdSecret},
        {"pushAccessKey", &PushAccessKeySecret},
        {"mapKey", &MapKeySecret},
        {"weatherHost", &WeatherHostSecret},
        {"splashHost", &SplashHostSecret},
        {"stationHost", &StationHostSecret},
        {"stationSignSecret", &StationSignSecretSecret},
        {"stationCaptcha", &StationCaptchaSecret},
        {"stationPlaceholderPassword", &StationPlaceholderPasswordSecret},
        {"cameraHost", &CameraHostSecret},
        {"cameraAppKey", &CameraAppKeySecret},
        {"cameraAppSecret", &CameraAppSecretSecret},
        {"violationQueriesHost", &ViolationQueriesHostSecret},
        {"violationQueriesIMSI", &ViolationQueriesIMSISecret},
    };
    for (const auto& [key, secretKey] : secrets) {
        // A null text means the file has no such key, and the stored secret from an earlier run is
        // kept. An empty text is not null and does replace it. Comparing first avoids rewriting an
        // unchanged secret.
        const QString value = text(key);
        if (!value.isNull() && store.secret(*secretKey) != value)
            store.setSecret(*secretKey, value);
    }
    // The station and camera hosts default to this machine, where the stand-ins serve.
    store.setDefaultSecret(StationHostSecret, QStringLiteral("127.0.0.1"));
    store.setDefaultSecret(CameraHostSecret, QStringLiteral("127.0.0.1"));
    store.setDefaultSecret(ViolationQueriesHostSecret, QStringLiteral("127.0.0.1"));

    applyVersionRule();
}

// Decides by the stored short version if there is one, else by the stored number code, else treats
// the run as a first install. With only code 23 stored, "2.4" gives 24 and is newer, while "2.3.1"
// gives 23 and is not.
void ZRAppConfig::applyVersionRule()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const QString current = versionCode();
    const QString code = updateVersionCode();
    const QVariant storedVersion = defaults.objectForKey(ShortVersionDefault);
    const QVariant storedCode = defaults.objectForKey(VersionCodeDefault);

    bool newer;
    if (storedVersion.isValid())
        newer = compareVersions(current, storedVersion.toString()) > 0;
    else if (storedCode.isValid())
        newer = ConfigValue::intValue(storedCode) < code.toInt();
    else
        newer = true;

    m_isNewVersionInstalled = newer;
    // The record only moves forward: running an older version leaves the higher one stored.
    if (newer) {
        defaults.setObject(code, VersionCodeDefault);
        defaults.setObject(current, ShortVersionDefault);
        defaults.synchronize();
    }
}

QString ZRAppConfig::MD5Key() const
{
    return platform::CredentialStore::shared().secret(MD5KeySecret);
}

QString ZRAppConfig::DESKey() const
{
    return platform::CredentialStore::shared().secret(DESKeySecret);
}

QString ZRAppConfig::stationHost() const
{
    return platform::CredentialStore::shared().secret(StationHostSecret);
}

QString ZRAppConfig::stationSignSecret() const
{
    return platform::CredentialStore::shared().secret(StationSignSecretSecret);
}

QString ZRAppConfig::stationCaptcha() const
{
    return platform::CredentialStore::shared().secret(StationCaptchaSecret);
}

QString ZRAppConfig::stationPlaceholderPassword() const
{
    return platform::CredentialStore::shared().secret(StationPlaceholderPasswordSecret);
}

QString ZRAppConfig::cameraHost() const
{
    return platform::CredentialStore::shared().secret(CameraHostSecret);
}

QString ZRAppConfig::cameraWebServer() const
{
    return QStringLiteral("http://%1:%2/").arg(cameraHost()).arg(m_cameraWebPort);
}

QList<platform::WebOrigin> ZRAppConfig::webBridgeOrigins() const
{
    // A list that was set wins even when it is empty; the defaults are not added to it.
    if (m_webBridgeOrigins)
        return *m_webBridgeOrigins;
    const QString http = QStringLiteral("http");
    // Built on each call, so the station and camera entries follow the hosts now in the credential
    // store.
    const QList<platform::WebOrigin> servers = {
        platform::WebOrigin(http, m_serverURL.trimmed(), m_serverPort),
        platform::WebOrigin(http, stationHost().trimmed(), StationPort),
        platform::WebOrigin(http, cameraHost().trimmed(), m_cameraWebPort),
        platform::WebOrigin::fromUrl(QUrl(aboutPageServer())),
    };
    QList<platform::WebOrigin> origins;
    for (const platform::WebOrigin& origin : servers) {
        // Keeps the first of equal origins, so two services on the same host and port are listed
        // once.
        if (!origin.isOpaque() && !origins.contains(origin))
            origins.append(origin);
    }
    return origins;
}

QString ZRAppConfig::cameraAppKey() const
{
    return platform::CredentialStore::shared().secret(CameraAppKeySecret);
}

QString ZRAppConfig::cameraAppSecret() const
{
    return platform::CredentialStore::shared().secret(CameraAppSecretSecret);
}

QString ZRAppConfig::aboutPageServer() const
{
    const QString host = m_aboutPageHost.isEmpty() ? QUrl::fromUserInput(m_serverURL).host() : m_aboutPageHost;
    return QStringLiteral("http://%1:%2").arg(host).arg(m_aboutPagePort);
}

QString ZRAppConfig::weatherHost() const
{
    return platform::CredentialStore::shared().secret(WeatherHostSecret);
}

QString ZRAppConfig::splashHost() const
{
    return platform::CredentialStore::shared().secret(SplashHostSecret);
}

QString ZRAppConfig::violationQueriesHost() const
{
    return platform::CredentialStore::shared().secret(ViolationQueriesHostSecret);
}

QString ZRAppConfig::violationQueriesIMSI() const
{
    return platform::CredentialStore::shared().secret(ViolationQueriesIMSISecret);
}

QString ZRAppConfig::messengerAppSecret() const
{
    return platform::CredentialStore::shared().secret(MessengerAppSecretSecret);
}

QString ZRAppConfig::pushAccessKey() const
{
    return platform::CredentialStore::shared().secret(PushAccessKeySecret);
}

QString ZRAppConfig::mapKey() const
{
    return platform::CredentialStore::shared().secret(MapKeySecret);
}

quint32 ZRAppConfig::pushAccessId() const
{
    // toUInt() gives 0 when the secret is missing, is not a number or does not fit in 32 bits.
    return platform::CredentialStore::shared().secret(PushAccessIdSecret).toUInt();
}

QString ZRAppConfig::IMSI() const
{
    // The value is the platform's vendor identifier for the device; the identity for violation
    // queries is a separate secret.
    return platform::Device::currentDevice().identifierForVendor();
}

QString ZRAppConfig::versionCode() const
{
    // Null marks the version as not read yet, so the bundle is asked once and its answer kept,
    // unless that answer is itself null.
    if (m_versionCode.isNull())
        m_versionCode = platform::Bundle::mainBundle().shortVersionString();
    return m_versionCode;
}

QString ZRAppConfig::updateVersionCode() const
{
    return updateVersionCodeFor(versionCode());
}

QString ZRAppConfig::updateVersionCodeFor(const QString& shortVersion)
{
    const float version = ConfigValue::leadingNumber(shortVersion).toFloat();
    // The product must be rounded to single precision before it is cut to an int. 2.3f lies just
    // below 2.3, and its product rounds to exactly 23; in double precision the same float would
    // give 22.9999995 and be cut to 22.
    const float scaled = version * 10.0f;
    return QString::number(static_cast<int>(scaled));
}

int ZRAppConfig::compareVersions(const QString& a, const QString& b)
{
    const QStringList pa = a.trimmed().split(QLatin1Char('.'));
    const QStringList pb = b.trimmed().split(QLatin1Char('.'));
    // Runs to the longer of the two, counting a missing component as 0, so "2.3" equals "2.3.0".
    // Components compare as numbers: for "2.10" and "2.9" the first pair ties and 10 > 9 gives 1.
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const qint64 x = i < pa.size() ? ConfigValue::leadingNumber(pa.at(i)).toLongLong() : 0;
        const qint64 y = i < pb.size() ? ConfigValue::leadingNumber(pb.at(i)).toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
