#include "app/AppMain.h"

#include "app/AppDelegate.h"
#include "app/AppLogging.h"
#include "app/AppTranslations.h"
#include "app/QNAppDelegate.h"
#include "base/ZRAppConfig.h"
#include "feedback/RIVorizavuAdditionViewController.h"
#include "feedback/RIVorizavuBaseViewController.h"
#include "feedback/RIVorizavuViewController.h"
#include "platform/Application.h"
#include "platform/ApplicationInstance.h"
#include "platform/Bundle.h"
#include "platform/MoviePlayerWorker.h"
#include "platform/Paths.h"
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

namespace {

// The command-line options of a start.
struct StartOptions {
    QCommandLineOption config{QStringLiteral("config"), QStringLiteral("Configuration file (AppConfig.plist)."),
                              QStringLiteral("file")};
    QCommandLineOption resources{QStringLiteral("resources"), QStringLiteral("Resources folder."),
                                 QStringLiteral("dir")};
    QCommandLineOption storyboard{QStringLiteral("storyboard"),
                                  QStringLiteral("Main storyboard (edition), e.g. Main or MainProductLine."),
                                  QStringLiteral("name")};
    QCommandLineOption delegate{
        QStringLiteral("delegate"),
        QStringLiteral("Application delegate: AppDelegate (default) or QNAppDelegate (the module shell)."),
        QStringLiteral("class")};
    QCommandLineOption feedback{QStringLiteral("feedback"),
                                QStringLiteral("Open the feedback screens over the main window.")};
    QCommandLineOption nmea{QStringLiteral("nmea"),
                            QStringLiteral("NMEA log replayed as the device's position (default: the user "
                                           "default LocationNMEALog, else the sample drive)."),
                            QStringLiteral("file")};

    void addTo(QCommandLineParser& parser) const
    {
        parser.addOptions({config, resources, storyboard, delegate, feedback, nmea});
    }
};

} // namespace

void AppMain::takeHandOver(const QStringList& arguments, platform::ViewController* root)
{
    platform::Application::shared().showKeyWindow();
    const StartOptions options;
    QCommandLineParser parser;
    options.addTo(parser);
    if (!parser.parse(QStringList{QCoreApplication::applicationFilePath()} + arguments)) {
        qCInfo(lcApp) << "a later start's arguments:" << parser.errorText();
        return;
    }
    for (const QCommandLineOption* option :
         {&options.config, &options.resources, &options.storyboard, &options.delegate, &options.nmea}) {
        if (parser.isSet(*option))
            qCInfo(lcApp) << "a later start's option" << option->names().constFirst()
                          << "applies to new starts only";
    }
    if (!parser.isSet(options.feedback) || !root)
        return;
    platform::ViewController* top = root;
    while (top->presentedViewController())
        top = top->presentedViewController();
    if (!qobject_cast<RIVorizavuBaseViewController*>(top))
        presentFeedback(top);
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
    const StartOptions options;
    options.addTo(parser);
    parser.process(app);

    // One running copy per data folder: a later start hands its arguments to it and ends.
    platform::ApplicationInstance instance(platform::Paths::dataDirectory());
    switch (instance.start(QCoreApplication::arguments().mid(1))) {
    case platform::ApplicationInstance::Start::HandedOver: return 0;
    case platform::ApplicationInstance::Start::Failed: return 1;
    case platform::ApplicationInstance::Start::Running: break;
    }
    qCInfo(lcApp) << "running for the data folder" << platform::Paths::dataDirectory();

    platform::Bundle& bundle = platform::Bundle::mainBundle();
    if (parser.isSet(options.resources))
        bundle.setResourcePath(parser.value(options.resources));
    if (parser.isSet(options.config))
        ZRAppConfig::setConfigFilePath(parser.value(options.config));
    QCoreApplication::setApplicationVersion(bundle.shortVersionString());
    // The device's position: the log named for this run, else the user's setting, else the
    // sample drive that ships with the resources.
    platform::UserDefaults::standardUserDefaults().registerDefaults(
        {{platform::PositionSource::LogDefaultsKey,
          bundle.resourcePath() + QStringLiteral("/location/standin-drive.nmea")}});
    if (parser.isSet(options.nmea))
        platform::PositionSource::setNmeaLogPath(parser.value(options.nmea));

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

    const QString delegateName = parser.value(options.delegate);
    if (delegateName == QLatin1String("QNAppDelegate")) {
        // The module shell builds its window itself.
        QNAppDelegate shell;
        QObject::connect(&instance, &platform::ApplicationInstance::argumentsReceived, &app,
                         [](const QStringList& arguments) { takeHandOver(arguments, nullptr); });
        return runWith(shell, nullptr, {});
    }
    if (!delegateName.isEmpty() && delegateName != QLatin1String("AppDelegate")) {
        qCCritical(lcApp) << "unknown application delegate" << delegateName;
        return 1;
    }

    // The window and its root come from the main storyboard.
    QString storyboardName = parser.value(options.storyboard);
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

    QObject::connect(&instance, &platform::ApplicationInstance::argumentsReceived, &window,
                     [root](const QStringList& arguments) { takeHandOver(arguments, root); });

    AppDelegate delegate;
    delegate.setWindow(&window);
    return runWith(delegate, &window, [&] {
        if (parser.isSet(options.feedback))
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

void AppMain::presentFeedback(platform::ViewController* page)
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
    page->presentViewController(list, false);
}
