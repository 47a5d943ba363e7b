#include "app/AppMain.h"

#include "app/AppDelegate.h"
#include "app/AppLogging.h"
#include "app/AppTranslations.h"
#include "app/QNAppDelegate.h"
#include "base/ZRAppConfig.h"
#include "feedback/RIVorizavuAdditionViewController.h"
#include "feedback/RIVorizavuViewController.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/MoviePlayerWorker.h"
#include "platform/PositionSource.h"
#include "platform/QtMultimediaPlayerBackend.h"
#include "platform/PushService.h"
#include "platform/RemoteCommandCenter.h"
#include "platform/Storyboard.h"
#include "platform/UserDefaults.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFontDatabase>
#include <functional>

int AppMain::run(int argc, char** argv)
{
    // Before any thread: every play starts threads of its own.
    platform::MoviePlayerWorker::boundMemoryPools();
    platform::QtMultimediaPlayerBackend::prepareRegistry();
    // A player still held after a short wait does not keep the process (see finishProcess).
    platform::MoviePlayerWorker::setExitWait(platform::MoviePlayerWorker::QuitWaitMs);
    return platform::Application::finishProcess(runApplication(argc, argv));
}

int AppMain::runApplication(int argc, char** argv)
{
    // Web views (whose engine loads with the first of them) share the GL context, which must be
    // asked for before the application object is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("citymedia"));
    QCoreApplication::setApplicationName(QStringLiteral("citymedia"));
    // The name users know the application by, in its alerts and window titles.
    QGuiApplication::setApplicationDisplayName(QStringLiteral("无线栖川"));
    AppTranslations::installQtTranslations(&app);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("City media: radio, television, news, roads and cameras of the city"));
    parser.addHelpOption();
    const QCommandLineOption configOption(
        QStringLiteral("config"), QStringLiteral("Configuration file (AppConfig.plist)."), QStringLiteral("file"));
    const QCommandLineOption resourcesOption(QStringLiteral("resources"), QStringLiteral("Resources folder."),
                                             QStringLiteral("dir"));
    const QCommandLineOption storyboardOption(
        QStringLiteral("storyboard"), QStringLiteral("Main storyboard (edition), e.g. Main or MainProductLine."),
        QStringLiteral("name"));
    const QCommandLineOption delegateOption(
        QStringLiteral("delegate"),
        QStringLiteral("Application delegate: AppDelegate (default) or QNAppDelegate (the module shell)."),
        QStringLiteral("class"));
    const QCommandLineOption feedbackOption(QStringLiteral("feedback"),
                                            QStringLiteral("Open the feedback screens over the main window."));
    const QCommandLineOption nmeaOption(QStringLiteral("nmea"),
                                        QStringLiteral("NMEA log replayed as the device's position (default: the user "
                                                       "default LocationNMEALog, else the sample drive)."),
                                        QStringLiteral("file"));
    parser.addOptions({configOption, resourcesOption, storyboardOption, delegateOption, feedbackOption, nmeaOption});
    parser.process(app);

    platform::Bundle& bundle = platform::Bundle::mainBundle();
    if (parser.isSet(resourcesOption))
        bundle.setResourcePath(parser.value(resourcesOption));
    if (parser.isSet(configOption))
        ZRAppConfig::setConfigFilePath(parser.value(configOption));
    QCoreApplication::setApplicationVersion(bundle.shortVersionString());
    // The device's position: the log named for this run, else the user's setting, else the
    // sample drive that ships with the resources.
    platform::UserDefaults::standardUserDefaults().registerDefaults(
        {{platform::PositionSource::LogDefaultsKey,
          bundle.resourcePath() + QStringLiteral("/location/standin-drive.nmea")}});
    if (parser.isSet(nmeaOption))
        platform::PositionSource::setNmeaLogPath(parser.value(nmeaOption));

    installFonts();

    // Launches the application with a delegate and runs it until it quits.
    const auto runWith = [&app](platform::ApplicationDelegate& delegate, platform::Window* window,
                                const std::function<void()>& afterLaunch) {
        platform::Application& application = platform::Application::shared();
        application.setDelegate(&delegate);
        if (window)
            window->makeKeyAndVisible();
        platform::RemoteCommandCenter::shared().start();
        application.launch({});
        application.becomeActive();
        if (afterLaunch)
            afterLaunch();
        const int result = app.exec();
        application.setDelegate(nullptr);
        return result;
    };

    const QString delegateName = parser.value(delegateOption);
    if (delegateName == QLatin1String("QNAppDelegate")) {
        // The module shell builds its window itself.
        QNAppDelegate shell;
        return runWith(shell, nullptr, {});
    }
    if (!delegateName.isEmpty() && delegateName != QLatin1String("AppDelegate")) {
        qCCritical(lcApp) << "unknown application delegate" << delegateName;
        return 1;
    }

    // The window and its root come from the main storyboard.
    QString storyboardName = parser.value(storyboardOption);
    if (storyboardName.isEmpty())
        storyboardName =
            bundle.infoDictionary().value(QStringLiteral("MainStoryboard"), QStringLiteral("Main")).toString();
    // The edition's own configuration keys (its tab storyboards and city) apply from here on.
    ZRAppConfig::setEdition(storyboardName);
    platform::Window window;
    platform::ViewController* root = nullptr;
    if (auto storyboard = platform::Storyboard::storyboardWithName(storyboardName))
        root = storyboard->instantiateInitialViewController();
    if (!root) {
        qCCritical(lcApp) << "the main storyboard" << storyboardName << "has no initial page";
        return 1;
    }
    window.setRootViewController(root);

    AppDelegate delegate;
    delegate.setWindow(&window);
    return runWith(delegate, &window, [&] {
        if (parser.isSet(feedbackOption))
            presentFeedback(root);
    });
}

void AppMain::installFonts()
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(14);
    QApplication::setFont(font);
    // The phone's families that pages name are not on this system: they stand for the
    // application's font, so their text is not shaped in fontconfig's first fallback (a Latin
    // face, with the Japanese CJK face behind it for the Chinese characters).
    for (const QString& family : phoneFontFamilies())
        QFont::insertSubstitution(family, font.family());
}

QStringList AppMain::phoneFontFamilies()
{
    return {QStringLiteral("Helvetica"), QStringLiteral("HelveticaNeue-CondensedBlack")};
}

void AppMain::presentFeedback(platform::ViewController* root)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const auto setting = [&defaults](const char* key, const QString& fallback) {
        const QString value = defaults.stringForKey(QStringLiteral("RIVorizavu/") + QLatin1String(key));
        return value.isEmpty() ? fallback : value;
    };
    const QString appKey = setting("appKey", QStringLiteral("citymedia"));
    const QColor barColor(setting("barColor", QStringLiteral("#2f78c4")));
    const QColor textColor(setting("textColor", QStringLiteral("#ffffff")));
    const QString title = setting("title", QStringLiteral("意见反馈"));
    const QString back = setting("leftButton", QStringLiteral("返回"));
    const double titleSize = setting("titleFontSize", QStringLiteral("18")).toDouble();
    const double buttonSize = setting("buttonFontSize", QStringLiteral("14")).toDouble();
    auto* form = new RIVorizavuAdditionViewController(appKey, barColor, title, back,
                                                      setting("submitButton", QStringLiteral("提交")), titleSize,
                                                      buttonSize, textColor);
    auto* list =
        new RIVorizavuViewController(appKey, barColor, title, back, setting("addButton", QStringLiteral("反馈")),
                                     titleSize, buttonSize, textColor, form);
    root->presentViewController(list, false);
}
