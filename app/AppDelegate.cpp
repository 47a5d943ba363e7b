/*
 * Drives the reactions to launch, activation, opened URLs and push messages, mostly by calling
 * shared platform services. Launch starts the push service first, then sets up the share kit, the
 * web agent, and the map and navigation services. A remote message takes the longest path: it
 * overwrites the members that describe the last message, is stored and announced, and then either
 * opens its page or puts up an alert. Alerts carry their own copy of what they need, since the
 * next message changes those members.
 */
#include "app/AppDelegate.h"

#include "app/AppLogging.h"
#include "app/UMSocialProvider.h"
#include "services/platformserver/ZRPushMessageStore.h"
#include "base/ConfigValue.h"
#include "base/ZRAppConfig.h"
#include "platform/AlertView.h"
#include "platform/Application.h"
#include "platform/ClassRegistry.h"
#include "platform/Device.h"
#include "platform/NavigationService.h"
#include "platform/NotificationCenter.h"
#include "platform/PushService.h"
#include "platform/RemoteCommandCenter.h"
#include "platform/ShareService.h"
#include "platform/UserDefaults.h"
#include "platform/WebAddress.h"
#include "platform/Window.h"
#include "services/platformserver/ZRAppInterfaceParams.h"
#include "app/WebEngineVersions.h"

#include <QSysInfo>

using platform::RemoteControlEvent;

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate()
{
    // An alert can outlive the delegate, so its back pointer is cleared here; otherwise a later
    // click would call a destroyed object. Entries whose alert is already gone read as null and
    // are skipped.
    for (const QPointer<platform::AlertView>& alert : std::as_const(m_alerts)) {
        if (alert)
            alert->setDelegate(nullptr);
    }
}

bool AppDelegate::didFinishLaunchingWithOptions(const QVariantMap& launchOptions)
{
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    platform::PushService& push = platform::PushService::shared();

    push.startWithAppId(config.pushAccessId(), config.pushAccessKey());
    // Someone who has unregistered from push stays unregistered: the callback leaves before either
    // registration call.
    push.setReregisterCallback([this] {
        if (platform::PushService::shared().isUnregistered())
            return;
        // "10.3.1" reads as 10.3, by its leading number.
        const double version = ConfigValue::doubleValue(platform::Device::currentDevice().systemVersion());
        // The comparison is numeric, so 10.3 counts as newer than 8.0, where comparing text would
        // put "10" before "8". A system at 7.1 takes the older registration call.
        if (version < 8.0)
            registerPush();
        else
            registerPushForIOS8();
    });
    platform::Application::shared().setApplicationIconBadgeNumber(0);
    push.handleLaunching(
        launchOptions, [] { qCInfo(lcApp) << "[push] launching handled"; },
        [](const platform::Error& error) { qCInfo(lcApp) << "[push] launching failed:" << error.description; });

    UMSocialProvider::shareInstance().configureUMSocial();
    configureUserAgent();
    configureMapServices();
    return true;
}

void AppDelegate::registerPush()
{
    using Types = platform::UserNotificationSettings;
    platform::Application::shared().registerForRemoteNotificationTypes(Types::Badge | Types::Sound | Types::Alert);
}

void AppDelegate::registerPushForIOS8()
{
    // The single action serves both the default and the minimal layout of the category, and the
    // category travels inside the settings registered below.
    platform::UserNotificationAction accept;
    accept.identifier = QStringLiteral("ACCEPT_IDENTIFIER");
    accept.title = QStringLiteral("Accept");
    accept.activationMode = platform::UserNotificationAction::Foreground;
    accept.destructive = false;
    accept.authenticationRequired = false;

    platform::UserNotificationCategory category;
    category.identifier = QStringLiteral("INVITE_CATEGORY");
    category.defaultActions = {accept};
    category.minimalActions = {accept};

    platform::UserNotificationSettings settings;
    settings.types = platform::UserNotificationSettings::Badge | platform::UserNotificationSettings::Sound
        | platform::UserNotificationSettings::Alert;
    settings.categories = {category};

    platform::Application& app = platform::Application::shared();
    // Two separate registrations: the settings say how messages may be shown, and the second call
    // asks for remote delivery.
    app.registerUserNotificationSettings(settings);
    app.registerForRemoteNotifications();
}

QString AppDelegate::userAgentFor(const QString& engineAgent)
{
    return QStringLiteral("%1 vplm/civra").arg(engineAgent);
}

// The multi-argument arg() fills %1 to %3 in one pass, so a percent sign inside an inserted value
// is not taken for another placeholder. On x86_64 the text begins "Mozilla/5.0 (X11; Linux
// x86_64)".
QString AppDelegate::engineUserAgent()
{
    // The web engine's own agent, built from its versions (read at build time): asking a web
    // profile for it would load and start the engine at launch.
    return QStringLiteral("Mozilla/5.0 (X11; Linux %1) AppleWebKit/537.36 (KHTML, like Gecko) QtWebEngine/%2 "
                          "Chrome/%3 Safari/537.36")
        .arg(QSysInfo::currentCpuArchitecture() == QLatin1String("x86_64") ? QStringLiteral("x86_64")
                                                                           : QSysInfo::currentCpuArchitecture(),
             QLatin1String(CITYMEDIA_WEBENGINE_VERSION), QLatin1String(CITYMEDIA_WEBENGINE_CHROMIUM_VERSION));
}

void AppDelegate::configureUserAgent()
{
    // Registered, not stored: rebuilt at every launch. Web pages give it to their profile.
    const QString agent = userAgentFor(engineUserAgent());
    platform::UserDefaults::standardUserDefaults().registerDefaults({{QStringLiteral("UserAgent"), agent}});
}

void AppDelegate::configureMapServices()
{
    const QString key = ZRAppConfig::shareInstance().mapKey();
    // The address is set before the manager is created and started, so that it is in place when
    // start() runs. The one key serves both the maps and the navigation service.
    platform::MapManager::setServiceAddress(QUrl(ZRAppConfig::shareInstance().mapServiceURL()));
    m_mapManager = std::make_unique<platform::MapManager>();
    // A failed start is only logged: the launch goes on, m_mapManager stays set, and navigation is
    // still started.
    const bool started = m_mapManager->start(key, nullptr);
    qCInfo(lcApp, "start: %d", started ? 1 : 0);
    if (!started)
        qCInfo(lcApp) << "manager start failed!";

    platform::NavigationService& navigation = platform::NavigationService::shared();
    navigation.initWithKey(key);
    // The outcome arrives through the callbacks, after the key has been set. They capture nothing,
    // so they do not depend on this delegate still existing.
    navigation.startAsync(
        [] { qCInfo(lcApp) << "navigation service started"; },
        [](const platform::Error& error) { qCInfo(lcApp) << "navigation service failed:" << error.description; });
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(const platform::Error& error)
{
    qCWarning(lcApp) << "remote notification registration failed:" << error.description;
}

void AppDelegate::remoteControlReceivedWithEvent(const RemoteControlEvent& event)
{
    sendRemoteControlToPlayer(event);
}

void AppDelegate::sendRemoteControlToPlayer(const RemoteControlEvent& event)
{
    // The audio player acts on them; it listens at the remote command centre.
    if (event.type == RemoteControlEvent::RemoteControl)
        platform::RemoteCommandCenter::shared().forward(event);
}

void AppDelegate::willResignActive()
{
    // Counterpart of enterForeground() in didBecomeActive(); the two calls must stay paired.
    platform::MapManager::enterBackground();
}

void AppDelegate::didBecomeActive()
{
    platform::MapManager::enterForeground();
    platform::ShareService::shared().applicationDidBecomeActive();
    platform::Application& app = platform::Application::shared();
    // Launch has already set the badge to 0, so going through 1 makes the final 0 a real change of
    // value.
    app.setApplicationIconBadgeNumber(1);
    app.setApplicationIconBadgeNumber(0);
}

bool AppDelegate::handleOpenURL(const QUrl& url)
{
    return platform::ShareService::shared().handleOpenURL(url);
}

bool AppDelegate::openURL(const QUrl& url, const QString& sourceApplication, const QVariant& annotation)
{
    // Both URL entry points end in the same share service call; the source application and
    // annotation play no part in the result.
    Q_UNUSED(sourceApplication);
    Q_UNUSED(annotation);
    return platform::ShareService::shared().handleOpenURL(url);
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token)
{
    platform::PushService& push = platform::PushService::shared();
    // Channel, label and account are set before registerDevice() so that they are in place when
    // the token is registered. The account is read at this moment, not at launch.
    push.setChannel(QStringLiteral("appstore"));
    push.setServerLabel(QStringLiteral("daz"));
    push.setAccount(ZRAppInterfaceParams::currentMobile());
    push.registerDevice(
        token, [] { qCInfo(lcApp) << "[push] device registered"; },
        [](const platform::Error& error) {
            qCInfo(lcApp) << "[push] device registration failed:" << error.description;
        });
}

bool AppDelegate::opensPage(const QString& appname, const QString& wapurl)
{
    // An application name is enough by itself, even with an empty address. Without a name, the
    // address alone decides.
    return !appname.isEmpty() || !platform::WebAddress::loadableURL(wapurl).isEmpty();
}

void AppDelegate::didReceiveRemoteNotification(const platform::PushPayload& payload)
{
    platform::PushService::shared().handleReceiveNotification(payload);
    // Everything from the previous message is cleared first, because a payload with neither "app"
    // nor "wap" would otherwise keep the old target.
    m_appItem = ZRHomePageAppItemInfo();
    m_wapurl = QStringLiteral("");
    m_appname = QStringLiteral("");
    const QString alert = payload.alertText();
    if (payload.values.contains(QStringLiteral("aps")))
        m_appItem.itemDesc = alert;
    // The first of "app" and "wap" in key order wins and ends the loop. With the order aps, wap,
    // app, the address is taken and m_appname stays empty.
    for (const QString& key : payload.keyOrder) {
        if (key == QLatin1String("app")) {
            m_appname = payload.values.value(key).toString();
            m_appItem.schemeName = m_appname;
            m_appItem.itemType = ZRHomePageAppItemInfo::ItemTypeApp;
            break;
        }
        if (key == QLatin1String("wap")) {
            m_wapurl = payload.values.value(key).toString();
            m_appItem.itemType = ZRHomePageAppItemInfo::ItemTypeWap;
            m_appItem.wapUrl = m_wapurl;
            break;
        }
    }
    // The title falls back to the default when there is no alert text, so the stored record has a
    // name either way.
    m_pushtitle = alert.isEmpty() ? DefaultPushTitle : alert;
    m_appItem.itemName = m_pushtitle;
    // The record must be complete before it is saved, and saved before the notification is posted,
    // so that observers reading the store find the new message.
    saveMessage();
    platform::NotificationCenter::defaultCenter().post(RefreshMessageCenterNotification);

    if (platform::Application::shared().applicationState() == platform::Application::Inactive) {
        if (opensPage(m_appname, m_wapurl))
            openPushPage(m_wapurl, m_pushtitle);
        // The inactive case ends here even when the message has no page to open; it has still been
        // stored and announced, and no alert follows.
        return;
    }
    auto* alertView = new platform::AlertView(QStringLiteral("温馨提示"), QStringLiteral("您有一条新的消息"), this,
                                              QStringLiteral("取消"), {QStringLiteral("查看")});
    // Each alert opens its own message, whatever arrives while it is shown.
    alertView->setProperty("pushtitle", m_pushtitle);
    alertView->setProperty("wapurl", m_wapurl);
    // The decision is made now and kept with the alert, because the application name it depends on
    // is not copied to the alert.
    alertView->setProperty("opensPage", opensPage(m_appname, m_wapurl));
    // Alerts that have been deleted leave null entries; dropping them here keeps the list from
    // growing with each message.
    m_alerts.removeAll(nullptr);
    m_alerts.append(alertView);
    alertView->show();
}

void AppDelegate::alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex)
{
    // Cancel is index 0 and does nothing. Index 1 does nothing either when the message had no
    // page.
    if (buttonIndex != 1 || !alertView->property("opensPage").toBool())
        return;
    // The list holds the title first and the address second, the reverse of openPushPage().
    // Observers read it by position, so the order must not change.
    platform::NotificationCenter::defaultCenter().post(
        MessageCenterNotification,
        QVariantList{alertView->property("pushtitle").toString(), alertView->property("wapurl").toString()});
}

void AppDelegate::didReceiveLocalNotification(const QVariantMap& notification)
{
    platform::PushService& push = platform::PushService::shared();
    // Handling comes before deletion, as both work on the same notification.
    push.handleLocalNotification(notification, QStringLiteral("clockID"), QStringLiteral("myid"));
    push.deleteLocalNotification(notification);
}

void AppDelegate::openPushPage(const QString& wapurl, const QString& title)
{
    // The page belongs to the web pages, which the registry makes.
    if (platform::ViewController* page =
            platform::ClassRegistry::shared().create(QStringLiteral("ZRPushWebViewController"), {wapurl, title}))
        push(page);
}

void AppDelegate::push(platform::ViewController* controller)
{
    platform::Window::pushOnVisibleNavigationStack(controller);
}

// Stores m_appItem as it stands, so callers fill it in first.
void AppDelegate::saveMessage()
{
    ZRPushMessageStore::saveMessage(m_appItem);
}
