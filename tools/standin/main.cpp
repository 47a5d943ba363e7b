// Serves the stand-in platform, station, camera and feedback APIs on loopback for ./run.
#include "tools/standin/HttpServer.h"
#include "tools/standin/MediaStandIn.h"
#include "tools/standin/PhotoApiStandIn.h"
#include "tools/standin/SecondTermApiStandIn.h"
#include "tools/standin/StandInApis.h"
#include "tools/standin/StandInWebPages.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Reads the command line, then starts one HTTP server per row of a table and hands control to the
// Qt event loop. Each row ties a printed name to a port option and an install function, so one
// loop can set up every server the same way. Sample data and media folders are set first, as
// process-wide settings, and the installs follow. The first port that cannot be opened ends the
// program with code 1, so it never runs on with only some of its servers.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("citymedia-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in servers for the city media application"));
    parser.addHelpOption();
    const QCommandLineOption platformPort(QStringLiteral("platform-port"), QStringLiteral("Platform API port."),
                                          QStringLiteral("port"), QStringLiteral("18080"));
    const QCommandLineOption stationPort(QStringLiteral("station-port"), QStringLiteral("Station API port."),
                                         QStringLiteral("port"), QStringLiteral("30088"));
    const QCommandLineOption cameraPort(QStringLiteral("camera-port"), QStringLiteral("Camera service port."),
                                        QStringLiteral("port"), QStringLiteral("61510"));
    const QCommandLineOption feedbackPort(QStringLiteral("feedback-port"), QStringLiteral("Feedback server port."),
                                          QStringLiteral("port"), QStringLiteral("10000"));
    const QCommandLineOption splashPort(QStringLiteral("splash-port"), QStringLiteral("Splash image server port."),
                                        QStringLiteral("port"), QStringLiteral("50081"));
    const QCommandLineOption violationPort(QStringLiteral("violation-port"),
                                           QStringLiteral("Violation query server port."), QStringLiteral("port"),
                                           QStringLiteral("52281"));
    const QCommandLineOption aboutPort(QStringLiteral("about-port"), QStringLiteral("About page server port."),
                                       QStringLiteral("port"), QStringLiteral("50000"));
    // Unlike the ports, the two folder options have no default, so isSet() below decides whether
    // their setters are called at all.
    const QCommandLineOption dataDir(QStringLiteral("data"), QStringLiteral("Sample data folder."),
                                     QStringLiteral("dir"));
    const QCommandLineOption mediaDir(QStringLiteral("media"), QStringLiteral("Media folder the build made."),
                                      QStringLiteral("dir"));
    const QCommandLineOption answerDelay(QStringLiteral("answer-delay"),
                                         QStringLiteral("Milliseconds every answer waits (a slow server)."),
                                         QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption logRequests(QStringLiteral("log-requests"),
                                         QStringLiteral("Print the method, path and service type of every request."));
    parser.addOptions({platformPort, stationPort, cameraPort, feedbackPort, splashPort, violationPort, aboutPort,
                       dataDir, mediaDir, answerDelay, logRequests});
    // process() itself ends the program on --help or an unknown option, so the code below only
    // sees arguments that parsed.
    parser.process(app);
    if (parser.isSet(dataDir))
        standin::StandInApis::setDataDirectory(parser.value(dataDir));
    if (parser.isSet(mediaDir))
        standin::MediaStandIn::setMediaDirectory(parser.value(mediaDir));

    struct Server {
        const char* name;
        const QCommandLineOption* option;
        // A plain function pointer: a lambda in the table converts to it only while it captures
        // nothing, so an install function cannot use locals of main.
        void (*install)(standin::HttpServer&);
    };
    const Server servers[] = {
        {"platform", &platformPort,
         [](standin::HttpServer& server) {
             // Both installs share one server, so the platform port also answers for the photo
             // API.
             standin::StandInApis::installPlatform(server);
             standin::PhotoApiStandIn::install(server);
         }},
        {"station", &stationPort, [](standin::HttpServer& server) { standin::StandInApis::installStation(server); }},
        {"camera", &cameraPort, &standin::StandInApis::installCamera},
        {"feedback", &feedbackPort, &standin::StandInApis::installFeedback},
        {"splash", &splashPort, &standin::StandInApis::installSplash},
        {"violation query", &violationPort, &standin::SecondTermApiStandIn::installViolationQueries},
        {"about page", &aboutPort, &standin::StandInWebPages::installAbout},
    };
    QTextStream out(stdout);
    for (const Server& s : servers) {
        // The application owns the servers and deletes them when main returns, also on the early
        // return after a failed listen.
        auto* server = new standin::HttpServer(&app);
        s.install(*server);
        // Text that is not a number turns into 0, the same as the default.
        server->setAnswerDelay(parser.value(answerDelay).toInt());
        if (parser.isSet(logRequests)) {
            // Connected before listen(), like the install and the delay, so the first request
            // already finds them in place. The lambda copies the name pointer, which points to a
            // string literal and so outlives the loop.
            QObject::connect(server, &standin::HttpServer::requestReceived, server,
                             [name = s.name](const standin::HttpRequest& request) {
                                 // The path and the service asked for; never the query itself.
                                 const QString service = request.query.queryItemValue(QStringLiteral("serviceType"));
                                 // With serviceType=abc on path /x, a GET to the platform prints
                                 // "platform GET /x#abc"; without a service type the "#" part is
                                 // dropped.
                                 QTextStream(stdout) << name << ' ' << request.method << ' ' << request.path
                                                     << (service.isEmpty() ? QString() : QLatin1Char('#') + service)
                                                     << Qt::endl;
                             });
        }
        // toUShort() gives 0 for text that is not a number or is above 65535, so "70000" becomes
        // port 0.
        const quint16 port = parser.value(*s.option).toUShort();
        if (!server->listen(port)) {
            QTextStream(stderr) << "cannot listen on 127.0.0.1:" << port << " for the " << s.name << " API\n";
            return 1;
        }
        // Prints the port the server reports, not the one asked for.
        out << s.name << " API on http://127.0.0.1:" << server->port() << "\n";
    }
    // exec() blocks until the application quits, so without this flush the addresses could stay in
    // the stream's buffer while the servers run.
    out.flush();
    return app.exec();
}
