#pragma once

#include "base/ZRAppConfigModules.h"
#include "base/ZRAppConfigUI.h"
#include "platform/WebOrigin.h"

#include <QList>

#include <QString>
#include <QStringList>
#include <optional>

// The read-only configuration, read once from "AppConfig.plist" in the resources, plus values
// derived from the device and the version. Secrets named in the file (signing keys, service
// keys) are moved into the credential store when read and are served from there.
class ZRAppConfig {
public:
    static ZRAppConfig& shareInstance();

    // The configuration file: the path set here (the --config option), else the environment
    // variable CITYMEDIA_CONFIG, else "AppConfig.plist" in the resources folder.
    static QString configFilePath();
    static void setConfigFilePath(const QString& path);
    // The edition: the name of the main storyboard chosen for the run ("" for none). The file's
    // "Editions" dictionary may hold, under that name, keys that replace the top-level keys of
    // the same name (the product line's "Modules", "cityCode", "cityName", "regionName"). Setting
    // it reads the file again.
    static QString edition();
    static void setEdition(const QString& mainStoryboard);

    ZRAppConfig();

    // Reads the file and applies the version rule; a missing or malformed file leaves the
    // defaults (null texts, ports 0, a transparent tint) and says so on the console.
    void loadConfigue();

    QString serverURL() const { return m_serverURL; }
    int serverPort() const { return m_serverPort; }
    int realTimeServerPort() const { return m_realTimeServerPort; }
    QString clientType() const { return m_clientType; }
    QString channelID() const { return m_channelID; }
    QString menuBaseLine() const { return m_menuBaseLine; }
    QString provinceCode() const { return m_provinceCode; }
    QString socialKey() const { return m_socialKey; }
    QString messengerAppId() const { return m_messengerAppId; }
    QString messengerAppURL() const { return m_messengerAppURL; }
    QString secondMessengerAppKey() const { return m_secondMessengerAppKey; }
    QString secondMessengerAppURL() const { return m_secondMessengerAppURL; }
    QString QQAppId() const { return m_QQAppId; }
    QString QQAppKey() const { return m_QQAppKey; }
    QString QQAppURL() const { return m_QQAppURL; }

    // Secrets, from the credential store.
    QString MD5Key() const;
    QString DESKey() const;
    QString messengerAppSecret() const;
    QString pushAccessKey() const;
    QString mapKey() const;
    quint32 pushAccessId() const;
    // Station media API: host, signing secret, the signature's fixed captcha code and the
    // password signed for a logged-out user. Camera service: host, application key and secret.
    QString stationHost() const;
    QString stationSignSecret() const;
    QString stationCaptcha() const;
    QString stationPlaceholderPassword() const;
    QString cameraHost() const;
    QString cameraAppKey() const;
    QString cameraAppSecret() const;
    // The violation-query endpoint's host and the fixed subscriber identity it is sent (file
    // keys "violationQueriesHost", "violationQueriesIMSI"); the host defaults to this machine.
    QString violationQueriesHost() const;
    QString violationQueriesIMSI() const;

    // The weather and splash endpoints: hosts from the credential store (file keys "weatherHost",
    // "splashHost"), ports from the file ("weatherPort", "splashPort"; 8081 and 50081 unless set).
    QString weatherHost() const;
    int weatherPort() const { return m_weatherPort; }
    QString splashHost() const;
    int splashPort() const { return m_splashPort; }

    // The about page's server, "http://<host>:<port>" (file keys "aboutPageHost", unless set the
    // platform server's host, and "aboutPagePort", 50000 unless set).
    QString aboutPageServer() const;
    // The edition's city (file keys "cityCode" and "cityName") and region name (file key
    // "regionName", "澄州" unless set).
    QString cityCode() const { return m_cityCode; }
    QString cityName() const { return m_cityName; }
    QString regionName() const { return m_regionName; }

    // The map service's address (key "mapServiceURL"): its tiles, addresses and routes.
    QString mapServiceURL() const { return m_mapServiceURL; }
    // The camera network's web server, "http://<cameraHost>:<port>/" (file key "cameraWebPort",
    // 8081 unless set): the base web page's blank page "vizoapi/blank.jsp" lives there.
    QString cameraWebServer() const;
    int cameraWebPort() const { return m_cameraWebPort; }
    // The origins whose documents may call the web command bridge. File key "webBridgeHosts", a
    // list whose entries are origins ("https://host:port") or hosts with or without a port
    // ("host", "host:8080": http and https, the scheme's default port when none is given).
    // Unless set: the platform server (serverURL, serverPort), the station (its host, port
    // StationPort), the camera network's web server and the about page's server, over http.
    QList<platform::WebOrigin> webBridgeOrigins() const;
    // Replaces the list until the file is read again (servers elsewhere); none: the file's or
    // the default list again.
    void setWebBridgeOrigins(std::optional<QList<platform::WebOrigin>> origins) { m_webBridgeOrigins = std::move(origins); }
    static constexpr int StationPort = 30088;

    // The public share address of a news item: its host (file key "newsShareHost"; none unless
    // set, and without one a news item shares its own link), its port ("newsSharePort", 50081
    // unless set) and the word after "app=" naming the messenger the link is meant for
    // ("newsShareApp", "messenger" unless set).
    QString newsShareHost() const { return m_newsShareHost; }
    int newsSharePort() const { return m_newsSharePort; }
    QString newsShareApp() const { return m_newsShareApp; }

    // The product line's shop address (a setting of the file, key "shopURL").
    QString shopURL() const { return m_shopURL; }

    // The route page's hand-off: the vendor navigation application's URL scheme
    // ("navigationAppScheme"), the address where it is downloaded ("navigationAppDownloadURL")
    // and this application's own scheme it returns to ("appReturnScheme").
    QString navigationAppScheme() const { return m_navigationAppScheme; }
    QString navigationAppDownloadURL() const { return m_navigationAppDownloadURL; }
    QString appReturnScheme() const { return m_appReturnScheme; }

    // What the user tool answers for a logged-out user (keys "userPlaceholderAvatarURL",
    // "userPlaceholderMobile"), and the default link of shares ("shareURL").
    QString userPlaceholderAvatarURL() const { return m_userPlaceholderAvatarURL; }
    QString userPlaceholderMobile() const { return m_userPlaceholderMobile; }
    QString shareURL() const { return m_shareURL; }
    // The plate prefixes of the violation query form, in order, and the prefix shown until one is
    // chosen (keys "plateNumberPrefixes", a list of texts, and "defaultPlateNumberPrefix").
    QStringList plateNumberPrefixes() const { return m_plateNumberPrefixes; }
    QString defaultPlateNumberPrefix() const { return m_defaultPlateNumberPrefix; }
    // Where social-network sign-in asks for the account (key "socialLoginURL"), and where the
    // share kit posts directly to social networks (key "socialPostURL").
    QString socialLoginURL() const { return m_socialLoginURL; }
    QString socialPostURL() const { return m_socialPostURL; }
    // The city whose photo topics the photo section lists (key "photoTopicCityCode").
    QString photoTopicCityCode() const { return m_photoTopicCityCode; }
    // The camera pages: the city code of the road cameras and of their search (keys
    // "roadCameraCityCode", "roadSearchCityCode"), and the application's store address that
    // their shares name (key "appStoreURL").
    QString roadCameraCityCode() const { return m_roadCameraCityCode; }
    QString roadSearchCityCode() const { return m_roadSearchCityCode; }
    QString appStoreURL() const { return m_appStoreURL; }
    // The page the scenery shares link to (key "sceneryShareURL").
    QString sceneryShareURL() const { return m_sceneryShareURL; }

    // Discovery and the person centres: the travel-booking partner's page ("travelBookingURL"),
    // the server of the invitation page ("invitationPageServer", "http://host:port"), the
    // servers of the product line's partner pages ("memberPageServer", "billPaymentServer",
    // "dorvanePageServer" for data usage and appointments, "utilitiesPageServer") and the
    // download address shared when the remote parameters fail ("defaultDownloadURL").
    QString travelBookingURL() const { return m_travelBookingURL; }
    QString invitationPageServer() const { return m_invitationPageServer; }
    QString memberPageServer() const { return m_memberPageServer; }
    QString billPaymentServer() const { return m_billPaymentServer; }
    QString dorvanePageServer() const { return m_dorvanePageServer; }
    QString utilitiesPageServer() const { return m_utilitiesPageServer; }
    QString defaultDownloadURL() const { return m_defaultDownloadURL; }
    // The traffic department's violation-query web page the city home's "违章查询" opens (key
    // "violationQueryPageURL").
    QString violationQueryPageURL() const { return m_violationQueryPageURL; }

    const ZRAppConfigUI& UI() const { return m_UI; }
    const ZRAppConfigModules& modules() const { return m_modules; }

    bool isNewVersionInstalled() const { return m_isNewVersionInstalled; }

    QString IMSI() const;
    QString versionCode() const;
    QString updateVersionCode() const;
    QString deploymentTarget() const { return QStringLiteral("7.0"); }

    // The version code sent to servers: the short version's leading number × 10 in
    // single precision, truncated ("2.3" and "2.3.1" give "23").
    static QString updateVersionCodeFor(const QString& shortVersion);
    // Compares dotted versions component by component as numbers: <0, 0, >0.
    static int compareVersions(const QString& a, const QString& b);

    // Credential store keys of the secrets the file may carry.
    static inline const QString MD5KeySecret = QStringLiteral("config/MD5Key");
    static inline const QString DESKeySecret = QStringLiteral("config/DESKey");
    static inline const QString MessengerAppSecretSecret = QStringLiteral("config/messengerAppSecret");
    static inline const QString PushAccessIdSecret = QStringLiteral("config/pushAccessId");
    static inline const QString PushAccessKeySecret = QStringLiteral("config/pushAccessKey");
    static inline const QString MapKeySecret = QStringLiteral("config/mapKey");
    static inline const QString WeatherHostSecret = QStringLiteral("config/weatherHost");
    static inline const QString SplashHostSecret = QStringLiteral("config/splashHost");
    static inline const QString StationHostSecret = QStringLiteral("config/stationHost");
    static inline const QString StationSignSecretSecret = QStringLiteral("config/stationSignSecret");
    static inline const QString StationCaptchaSecret = QStringLiteral("config/stationCaptcha");
    static inline const QString StationPlaceholderPasswordSecret = QStringLiteral("config/stationPlaceholderPassword");
    static inline const QString CameraHostSecret = QStringLiteral("config/cameraHost");
    static inline const QString CameraAppKeySecret = QStringLiteral("config/cameraAppKey");
    static inline const QString CameraAppSecretSecret = QStringLiteral("config/cameraAppSecret");
    static inline const QString ViolationQueriesHostSecret = QStringLiteral("config/violationQueriesHost");
    static inline const QString ViolationQueriesIMSISecret = QStringLiteral("config/violationQueriesIMSI");

    // User defaults of the version rule.
    static inline const QString VersionCodeDefault = QStringLiteral("GWAppVersionCode");
    static inline const QString ShortVersionDefault = QStringLiteral("GWAppShortVersion");

private:
    void applyVersionRule();

    QString m_serverURL;
    QString m_aboutPageHost;
    int m_aboutPagePort = 50000;
    QString m_cityCode;
    QString m_cityName;
    QString m_regionName;
    int m_serverPort = 0;
    int m_realTimeServerPort = 0;
    QString m_clientType;
    QString m_channelID;
    QString m_menuBaseLine;
    QString m_provinceCode;
    QString m_socialKey;
    QString m_messengerAppId;
    QString m_messengerAppURL;
    QString m_secondMessengerAppKey;
    QString m_secondMessengerAppURL;
    QString m_QQAppId;
    QString m_QQAppKey;
    QString m_QQAppURL;
    QString m_shopURL;
    QString m_navigationAppScheme;
    QString m_navigationAppDownloadURL;
    QString m_appReturnScheme;
    QString m_mapServiceURL;
    QString m_userPlaceholderAvatarURL;
    QString m_userPlaceholderMobile;
    QString m_shareURL;
    QStringList m_plateNumberPrefixes;
    QString m_defaultPlateNumberPrefix;
    QString m_socialLoginURL;
    QString m_socialPostURL;
    QString m_photoTopicCityCode;
    QString m_roadCameraCityCode;
    QString m_roadSearchCityCode;
    QString m_appStoreURL;
    QString m_sceneryShareURL;
    QString m_travelBookingURL;
    QString m_invitationPageServer;
    QString m_memberPageServer;
    QString m_billPaymentServer;
    QString m_dorvanePageServer;
    QString m_utilitiesPageServer;
    QString m_defaultDownloadURL;
    QString m_violationQueryPageURL;
    int m_weatherPort = 8081;
    int m_splashPort = 50081;
    int m_cameraWebPort = 8081;
    QString m_newsShareHost;
    int m_newsSharePort = 50081;
    QString m_newsShareApp = QStringLiteral("messenger");
    std::optional<QList<platform::WebOrigin>> m_webBridgeOrigins;
    ZRAppConfigUI m_UI;
    ZRAppConfigModules m_modules;
    bool m_isNewVersionInstalled = false;
    mutable QString m_versionCode;
};
