/*
 * Launches the shell in a fixed order: map service, share kit, window, analytics, then the root
 * page. The services get their keys through setting(), where a stored value wins over the
 * configuration's. After launch the callbacks only pass events on: activity changes to the map and
 * share services, URLs to the share kit and remote control events to the player.
 */
#include "app/QNAppDelegate.h"

#include "app/AppDelegate.h"
#include "app/AppLogging.h"
#include "app/QNTabBarController.h"
#include "base/ZRAppConfig.h"
#include "platform/AnalyticsService.h"
#include "platform/CredentialStore.h"
#include "platform/ShareService.h"
#include "platform/ViewColors.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

// Constructor and destructor are defined here because unique_ptr needs the complete
// platform::Window to destroy it, and the header only declares that class.
QNAppDelegate::QNAppDelegate() = default;

QNAppDelegate::~QNAppDelegate() = default;

QString QNAppDelegate::setting(const QString& key)
{
    platform::CredentialStore& store = platform::CredentialStore::shared();
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    const QHash<QString, QString> defaults{
        {MapKeySetting, config.mapKey()},     {AppKeySetting, config.socialKey()},
        {QQAppIdSetting, config.QQAppId()},   {QQAppKeySetting, config.QQAppKey()},
        {ShareURLSetting, config.QQAppURL()}, {SecondMessengerAppKeySetting, config.secondMessengerAppKey()},
    };
    const QString value = store.secret(key);
    // Only a null string falls back to the default; a stored text that is empty but not null is
    // returned as it is. MicroblogRedirectSetting has no entry in the table, so when unset it
    // gives a null string.
    return value.isNull() ? defaults.value(key) : value;
}

bool QNAppDelegate::didFinishLaunchingWithOptions(const QVariantMap&)
{
    m_mapManager = std::make_unique<platform::MapManager>();
    const bool started = m_mapManager->start(setting(MapKeySetting), nullptr);
    qCInfo(lcApp, "start: %d", started ? 1 : 0);
    // A failed map start is logged and the launch goes on; the method still returns true.
    if (!started)
        qCInfo(lcApp) << "manager start failed!";

    // The share kit and the analytics service use this same key.
    const QString appKey = setting(AppKeySetting);
    const QString shareURL = setting(ShareURLSetting);
    platform::ShareService& kit = platform::ShareService::shared();
    kit.setAppKey(appKey);
    kit.setMicroblogRedirectURL(setting(MicroblogRedirectSetting));
    kit.setQQAppId(setting(QQAppIdSetting), setting(QQAppKeySetting), shareURL);
    kit.setQQSupportWebView(true);
    kit.setSecondMessengerAppKey(setting(SecondMessengerAppKeySetting), shareURL);

    m_window = std::make_unique<platform::Window>();
    platform::ViewColors::setBackgroundColor(m_window.get(), Qt::white);

    platform::AnalyticsService::shared().startWithAppKey(appKey, 0, QString());

    // The pages are built last, when the services above already have their keys.
    m_window->setRootViewController(new QNTabBarController);
    m_window->makeKeyAndVisible();
    return true;
}

void QNAppDelegate::willResignActive()
{
    platform::MapManager::enterBackground();
}

void QNAppDelegate::didBecomeActive()
{
    platform::ShareService::shared().applicationDidBecomeActive();
    platform::MapManager::enterForeground();
}

bool QNAppDelegate::openURL(const QUrl& url, const QString&, const QVariant&)
{
    return platform::ShareService::shared().handleOpenURL(url);
}

void QNAppDelegate::remoteControlReceivedWithEvent(const platform::RemoteControlEvent& event)
{
    AppDelegate::sendRemoteControlToPlayer(event);
}
