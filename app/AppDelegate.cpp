#include "app/AppDelegate.h"

#include "app/AppLogging.h"
#include "app/UMSocialProvider.h"
#include "base/ZRAppConfig.h"
#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/NavigationService.h"
#include "platform/PushService.h"
#include "platform/RemoteCommandCenter.h"
#include "platform/ShareService.h"
#include "platform/UserDefaults.h"

#include <QSysInfo>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

using platform::RemoteControlEvent;

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

bool AppDelegate::didFinishLaunchingWithOptions(const QVariantMap& launchOptions)
{
    const ZRAppConfig& config = ZRAppConfig::shareInstance();
    platform::PushService& push = platform::PushService::shared();

    push.startWithAppId(config.pushAccessId(), config.pushAccessKey());
    push.setReregisterCallback([this] {
        if (platform::PushService::shared().isUnregistered())
            return;
        const double version = platform::Device::currentDevice().systemVersion().toDouble();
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
    app.registerUserNotificationSettings(settings);
    app.registerForRemoteNotifications();
}

QString AppDelegate::userAgentFor(const QString& engineAgent)
{
    return QStringLiteral("%1 vplm/civra").arg(engineAgent);
}

QString AppDelegate::engineUserAgent()
{
    // The web engine's own agent, built from its versions: asking a web profile for it would
    // start the engine at launch, which costs about half a second.
    return QStringLiteral("Mozilla/5.0 (X11; Linux %1) AppleWebKit/537.36 (KHTML, like Gecko) QtWebEngine/%2 "
                          "Chrome/%3 Safari/537.36")
        .arg(QSysInfo::currentCpuArchitecture() == QLatin1String("x86_64") ? QStringLiteral("x86_64")
                                                                            : QSysInfo::currentCpuArchitecture(),
             QLatin1String(qWebEngineVersion()), QLatin1String(qWebEngineChromiumVersion()));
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
    m_mapManager = std::make_unique<platform::MapManager>();
    const bool started = m_mapManager->start(key, nullptr);
    qCInfo(lcApp, "start: %d", started ? 1 : 0);
    if (!started)
        qCInfo(lcApp) << "manager start failed!";

    platform::NavigationService& navigation = platform::NavigationService::shared();
    navigation.initWithKey(key);
    navigation.startAsync([] { qCInfo(lcApp) << "navigation service started"; },
                          [](const platform::Error& error) {
                              qCInfo(lcApp) << "navigation service failed:" << error.description;
                          });
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(const platform::Error& error)
{
    qCWarning(lcApp) << "remote notification registration failed:" << error.description;
}

void AppDelegate::remoteControlReceivedWithEvent(const RemoteControlEvent& event)
{
    // The audio player acts on them; it listens at the remote command centre.
    if (event.type == RemoteControlEvent::RemoteControl)
        platform::RemoteCommandCenter::shared().forward(event);
}

void AppDelegate::willResignActive()
{
    platform::MapManager::enterBackground();
}

void AppDelegate::didBecomeActive()
{
    platform::MapManager::enterForeground();
    platform::ShareService::shared().applicationDidBecomeActive();
    platform::Application& app = platform::Application::shared();
    app.setApplicationIconBadgeNumber(1);
    app.setApplicationIconBadgeNumber(0);
}

bool AppDelegate::handleOpenURL(const QUrl& url)
{
    return platform::ShareService::shared().handleOpenURL(url);
}

bool AppDelegate::openURL(const QUrl& url, const QString& sourceApplication, const QVariant& annotation)
{
    Q_UNUSED(sourceApplication);
    Q_UNUSED(annotation);
    return platform::ShareService::shared().handleOpenURL(url);
}
