#pragma once

#include "services/frame/GWBusinessDataBase.h"
#include "services/platformserver/ZRCityInfo.h"
#include "services/platformserver/ZRNewsInfo.h"
#include "services/platformserver/ZRProvinceInfo.h"
#include "services/platformserver/ZRQueriesCarInfo.h"
#include "services/platformserver/ZRRelevantParamInfo.h"
#include "services/platformserver/ZRSplashImagesInfo.h"
#include "services/platformserver/ZRUserInfo.h"

#include <QGeoPositionInfo>
#include <QList>
#include <optional>

// Notification names posted about the user and the city (each text equals its name).
inline const QString ZRAppDataUserLoginedNotification = QStringLiteral("ZRAppDataUserLoginedNotification");
inline const QString ZRAppDataUserUnloginedNotification = QStringLiteral("ZRAppDataUserUnloginedNotification");
inline const QString ZRAppDataGetUserPointsNotification = QStringLiteral("ZRAppDataGetUserPointsNotification");
inline const QString ZRAppDataModifyHeadProtraitNotification =
    QStringLiteral("ZRAppDataModifyHeadProtraitNotification");
inline const QString ZRAppDataModifyNameNotification = QStringLiteral("ZRAppDataModifyNameNotification");
inline const QString ZRAppDataGetUserSpreadCodeNotification = QStringLiteral("ZRAppDataGetUserSpreadCodeNotification");
inline const QString ZRAppDataRefreshPersonInfoViewNotification =
    QStringLiteral("ZRAppDataRefreshPersonInfoViewNotification");
inline const QString ZRWeathInfoUpdateNotification = QStringLiteral("ZRWeathInfoUpdateNotification");
inline const QString ZRCityChangeNotification = QStringLiteral("ZRCityChangeNotification");
inline const QString NSNotification_RefreshV7MessageCenter = QStringLiteral("NSNotification_RefreshV7MessageCenter");
inline const QString ZRAppNotificationMessageCenter = QStringLiteral("ZRAppNotificationMessageCenter");

// The process-wide application state, archived whole to
// Documents/collect/AppDataLocal/appDataLocalInfo whenever the application enters the
// background or terminates. Fields are read and changed on the main thread. The user's
// password never goes into the archive: it is kept in the credential store, one entry per mobile.
class ZRAppData : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(std::optional<ZRUserInfo> userInfo MEMBER userInfo)
    Q_PROPERTY(bool isLogin MEMBER isLogin)
    Q_PROPERTY(bool isRememberPassword MEMBER isRememberPassword)
    Q_PROPERTY(ZRCityInfo currentCityInfo MEMBER currentCityInfo)
    Q_PROPERTY(QList<ZRProvinceInfo> provinceInfo MEMBER provinceInfo)
    Q_PROPERTY(QGeoPositionInfo currentLocation MEMBER m_currentLocation)
    Q_PROPERTY(QList<ZRNewsInfo> userCollectNewsList MEMBER userCollectNewsList)
    Q_PROPERTY(QList<ZRQueriesCarInfo> queriesCarList MEMBER queriesCarList)
    Q_PROPERTY(QString wzItemID MEMBER wzItemID)
    Q_PROPERTY(ZRRelevantParamInfo relevantParamInfo MEMBER relevantParamInfo)
    Q_PROPERTY(std::optional<ZRSplashImagesInfo> splashImagesInfo MEMBER splashImagesInfo)
    Q_PROPERTY(QString smsContent MEMBER smsContent)
    Q_PROPERTY(bool soundBroadcastSwitchOpen MEMBER soundBroadcastSwitchOpen)
    Q_PROPERTY(bool collectRoadSwitchOpen MEMBER collectRoadSwitchOpen)
    Q_PROPERTY(bool nearRoadSwitchOpen MEMBER nearRoadSwitchOpen)
public:
    // Key path of currentLocation: setCurrentLocation() posts a notification of this name
    // with the state's new location as its object.
    static inline const QString CurrentLocationKeyPath = QStringLiteral("currentLocation");
    static inline const QString FileName = QStringLiteral("appDataLocalInfo");

    std::optional<ZRUserInfo> userInfo = ZRUserInfo();
    bool isLogin = false;
    bool isRememberPassword = false;
    ZRCityInfo currentCityInfo;
    QList<ZRProvinceInfo> provinceInfo;
    QList<ZRNewsInfo> userCollectNewsList;
    QList<ZRQueriesCarInfo> queriesCarList;
    QString wzItemID;
    ZRRelevantParamInfo relevantParamInfo;
    std::optional<ZRSplashImagesInfo> splashImagesInfo;
    QString smsContent;
    bool soundBroadcastSwitchOpen = false;
    bool collectRoadSwitchOpen = false;
    bool nearRoadSwitchOpen = false;

    // Replaces (or, with nullopt, clears) the user. The stored password of a user who leaves
    // this way leaves the credential store at once; the new user's password, if any, goes in.
    // Field changes made directly reach the store at the next save.
    void setUserInfo(const std::optional<ZRUserInfo>& user);

    // Account actions (login attempts, logouts) are numbered here, in one place: an answer to an
    // action that is no longer the latest changes nothing, and an answer that completes a login
    // (person information, points) applies only while that login is the one in force.
    // A login sent (or any other account action begun); its number.
    quint64 beginAccountAction() { return ++m_latestAccountAction; }
    bool isLatestAccountAction(quint64 action) const { return action == m_latestAccountAction; }
    // The login of that action is recorded: somebody is logged in, by that action.
    void setLoggedInBy(quint64 action)
    {
        isLogin = true;
        m_loginAction = action;
        ++m_accountChanges;
    }
    // Whether the user logged in by that action is still the one logged in.
    bool isLoggedInBy(quint64 action) const { return isLogin && action != 0 && action == m_loginAction; }
    // A logout: an action of its own, so every answer still on its way for the user who leaves is dropped.
    void logOut()
    {
        beginAccountAction();
        isLogin = false;
        m_loginAction = 0;
        ++m_accountChanges;
    }
    // Counts the logins recorded and the logouts: requests made for the user compare it
    // (ZRAccountScope) to know whether the account they were sent under is still the one in force.
    quint64 accountChanges() const { return m_accountChanges; }

    // The last device fix (device datum); only a new fix changes it.
    QGeoPositionInfo currentLocation() const { return m_currentLocation; }
    void setCurrentLocation(const QGeoPositionInfo& location);
    // That fix in the map kit's datum, made from the fix itself every time (never from an
    // earlier conversion): the position the map pages show and the nearby requests send.
    // Invalid while there is no fix.
    QGeoCoordinate currentMapCoordinate() const;

    // The one state: read from its archive on first use, a new one when there is none; saved
    // on every entry into the background and at termination.
    static ZRAppData& shareInstance();

    static QString appDataFilePath();
    // Archives the shared state; false when the file could not be written (the old file stays).
    static bool saveToDisk();
    // The archived state with the password filled in from the credential store, or nullopt.
    static std::optional<ZRAppData> readFromDisk();

    bool operator==(const ZRAppData&) const = default;

private:
    static QString passwordKey(const QString& mobile);
    // Brings the credential store in line with userInfo.
    void storePassword();

    QGeoPositionInfo m_currentLocation;
    QString m_passwordMobile; // whose password the credential store holds for this state
    quint64 m_latestAccountAction = 0;
    quint64 m_loginAction = 0; // the action whose login is in force; 0 when none of this run
    quint64 m_accountChanges = 0;
};
